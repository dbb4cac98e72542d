/*
 * Sets the frame rate, a capped render resolution and the save folder when the component awakes,
 * and refits the resolution whenever the screen size changes. Sharing a screenshot is a coroutine
 * that clears the old image, requests a capture, waits for the file and then passes it to the
 * virtual Share; sharing a texture does the same work synchronously. The base Share only logs a
 * warning, while the Android one builds a system intent through JNI. The shared image path is
 * filled by SetUpSharing, which must run before an image is shared.
 */
#include "game/platform/PlatformController.h"

#include "engine/core/DebugEx.h"
#include "engine/core/Time.h"
#include "engine/platform/AndroidSystem.h"
#include "engine/platform/Display.h"
#include "engine/platform/Image.h"
#include "engine/platform/PlatformPaths.h"
#include "engine/platform/RuntimePlatform.h"
#include "game/content/AppDefs.h"
#include "game/log/DebugLoggerChannels.h"

#include <fmt/format.h>

#include <cmath>
#include <filesystem>

#if defined(__ANDROID__)
#include <jni.h>
#endif

namespace sf
{
namespace
{

// The error_code overload makes a failed query count as a missing file instead of throwing in the
// middle of a coroutine.
bool FileExists(const std::string& path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::exists(path, error);
}

std::string ShareImageInPersistentFolder()
{
    return (PlatformPaths::persistentDataPath() / PlatformController::_kShareImageFileName).string();
}

} // namespace

// Only Tablet gets the larger cap; None and Unknown use the phone's. A 2560x1440 screen gives 720
// / 1440 = 0.5 and so 1280x720 on a phone, but 0.75 and so 1920x1080 on a tablet. The factor never
// exceeds 1, so a 1024x600 screen stays as it is.
glm::ivec2 PlatformController::CappedResolution(glm::ivec2 screenSize, eDeviceType deviceType)
{
    const int cap = deviceType == eDeviceType::Tablet ? kTabletLineCap : kPhoneLineCap;
    // Guards the division below; a screen without height is returned unchanged.
    if (screenSize.y <= 0)
        return screenSize;
    const float scale = std::min(1.0f, static_cast<float>(cap) / static_cast<float>(screenSize.y));
    return {static_cast<int>(std::lround(screenSize.x * scale)), static_cast<int>(std::lround(screenSize.y * scale))};
}

void PlatformController::Awake()
{
    Display& display = Display::Get();
    display.SetVSync(false);
    display.SetTargetFrameRate(kTargetFrameRate);
    FitResolution();
    // Virtual, so the editor controller puts its own folder in place here. Sharing is not set up
    // at this point; a platform that supports it does so in its own Awake.
    SetUpSaveData();
}

void PlatformController::LateUpdate()
{
    // Compares against the screen size last fitted, not the capped result, which may differ from
    // the screen for good and would trigger a refit each frame.
    if (Display::Get().screenSize() != _resolutionFor)
        FitResolution();
}

void PlatformController::FitResolution()
{
    Display& display = Display::Get();
    _resolutionFor = display.screenSize();
    const glm::ivec2 resolution = CappedResolution(_resolutionFor, GetDeviceType());
    display.SetResolution(resolution.x, resolution.y, true);
}

void PlatformController::SetUpSaveData()
{
    _storagePath = PlatformPaths::persistentDataPath().string();
}

void PlatformController::SetUpSharing()
{
    _isSharingSupported = true;
    _shareImagePath = ShareImageInPersistentFolder();
}

void PlatformController::ShareScreenshot(const std::string& message)
{
    StartTask(ShareScreenshotSequence(message), "ShareScreenshot");
}

// Takes the message by value because the coroutine outlives the call that started it; a reference
// could dangle after the first suspension.
Task<> PlatformController::ShareScreenshotSequence(std::string message)
{
    co_await CaptureScreenshotAsShareImage();
    Share(message, _shareImagePath);
}

Task<> PlatformController::CaptureScreenshotAsShareImage()
{
    // The frame must be drawn before it can be captured.
    co_await NextFrame();
    // The loop below takes the file's existence as the sign that the capture is done, so a
    // leftover image would end the wait at once and the old picture would be shared.
    co_await DeleteShareImage();
    const std::string path = ShareImageInPersistentFolder();
    Display::Get().RequestScreenshot(path);
    float remaining = kFileWaitSeconds;
    // The file is checked before the time, so one that appears on the last frame still counts. At
    // 30 frames per second the 5 seconds last about 150 frames.
    while (!FileExists(path))
    {
        if (remaining <= 0.0f)
        {
            DebugEx::Log("Save timed out");
            break;
        }
        co_await NextFrame();
        remaining -= time().deltaTime;
    }
    DebugEx::Log(fmt::format("Save done: {}", FileExists(path) ? "True" : "False"));
}

void PlatformController::ShareTexture(const std::string& message, const Image& texture)
{
    SaveTextureAsShareImage(texture);
    Share(message, _shareImagePath);
}

void PlatformController::SaveTextureAsShareImage(const Image& texture)
{
    // WritePng reports failure through its result and this string, which goes into the warning.
    std::string error;
    if (!WritePng(_shareImagePath, texture, error))
    {
        DebugEx::LogWarning(DebugLoggerChannels::kPlatform, "Saving the share image failed: " + error);
        return;
    }
    DebugEx::Log("Saved texture to folder: " + _shareImagePath);
}

Task<> PlatformController::DeleteShareImage()
{
    const std::string path = ShareImageInPersistentFolder();
    if (FileExists(path))
    {
        std::error_code error;
        // The error is not inspected, because the loop below judges success by whether the file is
        // gone.
        std::filesystem::remove(path, error);
        float remaining = kFileWaitSeconds;
        while (FileExists(path))
        {
            DebugEx::Log(fmt::format("Deleting... {}", LogValue(remaining).text()));
            if (remaining <= 0.0f)
            {
                DebugEx::Log("Delete timed out");
                break;
            }
            co_await NextFrame();
            remaining -= time().deltaTime;
        }
    }
    // Checks the disk once more, so this also reports success when there was no file to delete.
    DebugEx::Log(FileExists(path) ? "Delete failed" : "Deleted success");
}

void PlatformController::Share(const std::string& message, const std::string& imagePath)
{
    (void)message;
    (void)imagePath;
    DebugEx::LogWarning(DebugLoggerChannels::kPlatform,
                        fmt::format("Share Failed: Sharing not implemented on this platform ({})",
                                    RuntimePlatformName(CurrentRuntimePlatform())));
}

void AndroidPlatformController::Awake()
{
    PlatformController::Awake();
    // The base Awake leaves sharing off; this call turns on isSharingSupported and fills the image
    // path.
    SetUpSharing();
}

// Builds a SEND intent, adds the image if there is one and then the text, wraps it in a chooser
// and starts that from the activity.
void AndroidPlatformController::Share(const std::string& message, const std::string& imagePath)
{
#if defined(__ANDROID__)
    // The image goes out as a content URI with a read grant: a file URI would crash the sender on current
    // systems and the receiver could not read our private folder anyway.
    JNIEnv* env = static_cast<JNIEnv*>(AndroidJniEnv());
    jobject activity = static_cast<jobject>(AndroidActivity());
    jclass intentClass = env->FindClass("android/content/Intent");
    jmethodID intentInit = env->GetMethodID(intentClass, "<init>", "(Ljava/lang/String;)V");
    jobject intent = env->NewObject(intentClass, intentInit, env->NewStringUTF("android.intent.action.SEND"));
    // putExtra is overloaded in Java, so the signature string selects the variant: one id for
    // text, another for the Uri, which is passed as a Parcelable.
    jmethodID putString =
        env->GetMethodID(intentClass, "putExtra", "(Ljava/lang/String;Ljava/lang/String;)Landroid/content/Intent;");
    jmethodID putParcelable = env->GetMethodID(intentClass, "putExtra",
                                               "(Ljava/lang/String;Landroid/os/Parcelable;)Landroid/content/Intent;");
    if (!imagePath.empty())
    {
        jclass fileClass = env->FindClass("java/io/File");
        jobject file = env->NewObject(fileClass, env->GetMethodID(fileClass, "<init>", "(Ljava/lang/String;)V"),
                                      env->NewStringUTF(imagePath.c_str()));
        // The authority passed to getUriForFile must match the provider declared in the app
        // manifest, and the provider's configured paths must cover the image's folder; otherwise
        // the Java call throws.
        jclass providerClass = env->FindClass("androidx/core/content/FileProvider");
        jmethodID getUri =
            env->GetStaticMethodID(providerClass, "getUriForFile",
                                   "(Landroid/content/Context;Ljava/lang/String;Ljava/io/File;)Landroid/net/Uri;");
        jobject uri = env->CallStaticObjectMethod(providerClass, getUri, activity,
                                                  env->NewStringUTF("com.saltfire.game.fileprovider"), file);
        env->CallObjectMethod(intent, putParcelable, env->NewStringUTF("android.intent.extra.STREAM"), uri);
        env->CallObjectMethod(intent, env->GetMethodID(intentClass, "addFlags", "(I)Landroid/content/Intent;"),
                              1 /* FLAG_GRANT_READ_URI_PERMISSION */);
    }
    env->CallObjectMethod(intent, putString, env->NewStringUTF("android.intent.extra.TEXT"),
                          env->NewStringUTF(message.c_str()));
    env->CallObjectMethod(intent,
                          env->GetMethodID(intentClass, "setType", "(Ljava/lang/String;)Landroid/content/Intent;"),
                          env->NewStringUTF("image/png"));
    jmethodID createChooser = env->GetStaticMethodID(
        intentClass, "createChooser", "(Landroid/content/Intent;Ljava/lang/CharSequence;)Landroid/content/Intent;");
    jobject chooser = env->CallStaticObjectMethod(intentClass, createChooser, intent, env->NewStringUTF("Share Via"));
    // Taken from the object itself, since GetMethodID also finds startActivity when the activity's
    // class inherits it.
    jclass activityClass = env->GetObjectClass(activity);
    env->CallVoidMethod(activity, env->GetMethodID(activityClass, "startActivity", "(Landroid/content/Intent;)V"),
                        chooser);
#else
    PlatformController::Share(message, imagePath);
#endif
}

// Replaces the base version entirely, so the persistent data folder is not used for saves here. An
// existing folder is no error, and a failed creation is logged while the path is still set.
void EditorPlatformController::SetUpSaveData()
{
    const std::filesystem::path path = AppDefs::GetEditorSaveDataPath();
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error)
        DebugEx::LogError(DebugLoggerChannels::kPlatform,
                          "Cannot create the editor save folder '" + path.string() + "': " + error.message());
    _storagePath = path.string();
}

} // namespace sf
