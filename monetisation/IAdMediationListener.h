#pragma once
// The events of the ad-mediation service, delivered on the main thread to a subscribed listener. Every
// handler does nothing unless overridden.
#include <string>

#include "monetisation/AdError.h"

namespace Kembra {

class IAdMediationListener {
public:
    virtual ~IAdMediationListener() = default;

    virtual void OnRewardedVideoAdShowFailed(const AdError& error) { (void)error; }
    virtual void OnRewardedVideoAdOpened() {}
    virtual void OnRewardedVideoAdClosed() {}
    virtual void OnRewardedVideoAdStarted() {}
    virtual void OnRewardedVideoAdEnded() {}
    /// The user earned the reward of `placement`.
    virtual void OnRewardedVideoAdRewarded(const std::string& placement) { (void)placement; }
    virtual void OnRewardedVideoAdClicked(const std::string& placement) { (void)placement; }
    virtual void OnRewardedVideoAvailabilityChanged(bool available) { (void)available; }

    virtual void OnInterstitialAdReady() {}
    virtual void OnInterstitialAdLoadFailed(const AdError& error) { (void)error; }
    virtual void OnInterstitialAdOpened() {}
    virtual void OnInterstitialAdClosed() {}
    virtual void OnInterstitialAdShowSucceeded() {}
    virtual void OnInterstitialAdShowFailed(const AdError& error) { (void)error; }
    virtual void OnInterstitialAdClicked() {}

    virtual void OnBannerAdLoaded() {}
    virtual void OnBannerAdLoadFailed(const AdError& error) { (void)error; }
    virtual void OnBannerAdClicked() {}
};

}  // namespace Kembra
