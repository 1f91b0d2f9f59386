#pragma once
// Registers the sound components with the data loader ("AudioSource").
namespace engine {
void RegisterAudioComponents();
}  // namespace engine
