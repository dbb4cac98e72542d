#pragma once
// What differs between the platforms the game runs on: frame rate and render resolution at start-up, the
// save folder, the client version the backend checks, and sharing an image through the system.

#include "engine/core/Component.h"
#include "engine/core/Task.h"

#include <glm/vec2.hpp>

#include <string>

namespace sf
{

struct Image;

enum class eDeviceType
{
    None = 0,
    Unknown = 1,
    Phone = 2,
    Tablet = 3,
};

class PlatformController : public Component
{
public:
    static constexpr const char* _kShareImageFileName = "SharedImage.png";
    static constexpr int kTargetFrameRate = 30;
    static constexpr int kPhoneLineCap = 720;
    static constexpr int kTabletLineCap = 1080;
    // How long, in game seconds, a share waits for its image file to appear or go.
    static constexpr float kFileWaitSeconds = 5.0f;

    const std::string& storagePath() const { return _storagePath; }
    bool isSharingSupported() const { return _isSharingSupported; }
    const std::string& shareImagePath() const { return _shareImagePath; }

    virtual eDeviceType GetDeviceType() const { return eDeviceType::Unknown; }
    // The build number the backend's login checks; 0 or less skips the check.
    virtual int GetClientVersion() const { return -1; }
    virtual bool IsDeviceMusicPlaying() const { return false; }

    void ShareScreenshot(const std::string& message);
    void ShareTexture(const std::string& message, const Image& texture);
    virtual void Share(const std::string& message, const std::string& imagePath);

    // The render size for a screen: scaled down so the height is at most the device's line cap.
    static glm::ivec2 CappedResolution(glm::ivec2 screenSize, eDeviceType deviceType);

protected:
    void Awake() override;
    // A resized window is rendered at its own shape, never the start-up one stretched to it.
    void LateUpdate() override;

    virtual void SetUpSaveData();
    virtual void SetUpSharing();
    virtual Task<> CaptureScreenshotAsShareImage();
    virtual void SaveTextureAsShareImage(const Image& texture);
    virtual Task<> DeleteShareImage();

    std::string _storagePath;
    bool _isSharingSupported = false;
    std::string _shareImagePath;

private:
    Task<> ShareScreenshotSequence(std::string message);
    void FitResolution();

    glm::ivec2 _resolutionFor{0};
};

class AndroidPlatformController final : public PlatformController
{
public:
    static constexpr int kClientVersion = 49;

    int GetClientVersion() const override { return kClientVersion; }
    // Hands the message and image to the system's share sheet on a phone; elsewhere warns like the base.
    void Share(const std::string& message, const std::string& imagePath) override;

protected:
    void Awake() override;
};

class IosPlatformController final : public PlatformController
{
};

// The desktop developer build keeps its saves beside the project instead of in the user's folder.
class EditorPlatformController final : public PlatformController
{
protected:
    void SetUpSaveData() override;
};

} // namespace sf
