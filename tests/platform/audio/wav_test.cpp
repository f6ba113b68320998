/*
 * Encodes a short clip to WAV bytes in memory and has SDL parse them, so that header and samples
 * are judged by a reader other than our own code.
 */
#include "platform/audio/wav.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(AudioWav, SdlReadsBackTheClip) {
  eng::Clip clip;
  clip.sampleRate = 22050;
  clip.samples = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 3.0f, -3.0f};
  const auto bytes = eng::encodeWav(clip);

  SDL_AudioSpec loaded;
  Uint8* data = nullptr;
  Uint32 length = 0;
  ASSERT_NE(SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &loaded, &data, &length),
            nullptr)
      << SDL_GetError();
  EXPECT_EQ(loaded.freq, 22050);
  EXPECT_EQ(loaded.channels, 1);
  EXPECT_EQ(loaded.format, AUDIO_S16LSB);
  ASSERT_EQ(length, clip.samples.size() * 2);
  std::vector<Sint16> pcm(clip.samples.size());
  std::memcpy(pcm.data(), data, length);
  SDL_FreeWAV(data);

  // Input past full scale clamps, so 3.0 reads back like 1.0. 0.5 * 32767 is 16383.5, and the
  // tolerance of 1 accepts either rounding.
  const std::vector<Sint16> expected = {0, 16384, -16384, 32767, -32767, 32767, -32767};
  for (std::size_t i = 0; i < pcm.size(); ++i) EXPECT_NEAR(pcm[i], expected[i], 1) << i;
}

}  // namespace
