#pragma once
// The ad-mediation service, an outside service: interstitials, rewarded videos and banners. Requests
// return at once; outcomes arrive later as events on the main thread, to the subscribed listeners.
#include <string>
#include <string_view>

#include "app/Implementation.h"
#include "monetisation/IAdMediationListener.h"

namespace Kembra {

class IAdMediation {
public:
    enum class BannerSize { Banner = 0, Large = 1, Rectangle = 2, Smart = 3 };
    enum class BannerPosition { Top = 0, Bottom = 1 };

    /// The implementation registered at start-up (Implementation<IAdMediation>).
    static IAdMediation& Instance() { return Implementation<IAdMediation>::Get(); }
    virtual ~IAdMediation() = default;

    /// `listener` receives every later event until unsubscribed; subscribing twice has no more effect.
    virtual void Subscribe(IAdMediationListener& listener) = 0;
    virtual void Unsubscribe(IAdMediationListener& listener) = 0;

    virtual std::string GetAdvertiserId() = 0;
    virtual void SetUserId(std::string_view id) = 0;
    virtual void Init(std::string_view appKey) = 0;

    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() = 0;
    /// May throw std::exception when the request itself fails.
    virtual void ShowInterstitial(std::string_view placementName) = 0;

    virtual bool IsRewardedVideoAvailable() = 0;
    virtual void ShowRewardedVideo() = 0;

    virtual void LoadBanner(BannerSize size, BannerPosition position) = 0;
    /// May throw std::exception.
    virtual void DisplayBanner() = 0;
    /// May throw std::exception.
    virtual void HideBanner() = 0;

    virtual void OnApplicationPause(bool paused) = 0;
};

}  // namespace Kembra
