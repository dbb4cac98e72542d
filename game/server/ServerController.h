#pragma once
// The game's side of the backend: login, cached player data and the server functions. It arrives with the backend-client work; until then it holds no session and calls nothing.

#include "engine/core/Component.h"

namespace sf
{

class ServerController : public Component
{
public:
    static void RegisterType(TypeBuilder<ServerController>& type);


protected:
    void Awake() override;
};

} // namespace sf
