#pragma once

// The scenes from launch to the main menu: "Logo", "Splash", "InitialLoading" and "Login".
void BuildLogoScene();
// Also makes every long-lived manager and service object that is missing (the first run, or
// after the connectivity restart destroyed them).
void BuildSplashScene();
void BuildInitialLoadingScene();
void BuildLoginScene();
// The managers and services the start-up expects before the initial loading scene runs.
void EnsureStartupObjects();
