#pragma once
// Registers the sound and small visual-effect components with the data loader: the engine's
// AudioSource, the chainsaw's OtherAudioSourcePlay, EffectColors, FPSCountCheck, RotateObj,
// RotateUI, CanvasScaleSetting and OverReaction.
void RegisterEffectComponents();
