#pragma once
// The Android handles a Java call from the game needs (the JNI environment, the activity), taken from SDL's
// Android glue so that no game source sees SDL. Null on every other platform.

namespace sf
{

void* AndroidJniEnv();
void* AndroidActivity();

} // namespace sf
