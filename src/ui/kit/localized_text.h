#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace lv {

/// Shows the translation of a term on the text label of its own object: when it starts, and again whenever the
/// texts are applied anew (a change of language).
class LocalizedText final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override { fields.Add("text", _text); }
    void Start() override;

private:
    void Apply();

    std::string _text;  // a term, not a display text
};

/// A random one of several terms whose translations name audio clips (a voice per language).
class RandomLocalizeSound final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override { fields.Add("audioClipTempKeys", _audioClipTempKeys); }
    /// The caller plays it.
    [[nodiscard]] std::shared_ptr<eng::AudioClip> GetRandromSoundClip() const;

private:
    std::vector<std::string> _audioClipTempKeys;
};

}  // namespace lv
