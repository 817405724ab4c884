/*
 * Turns localization terms into a label's text or a voice clip, looking the term up at the moment
 * of use.
 */
#include "ui/kit/localized_text.h"

#include "engine/locale/localization.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/widgets/text.h"

namespace lv {

void LocalizedText::Start() {
    // The callback captures this, so AddTo binds the subscription to the component.
    GetEngine().GetModule<eng::Localization>().OnLocalize().Subscribe([this] { Apply(); }).AddTo(*this);
    Apply();
}

void LocalizedText::Apply() {
    if (auto label = GetComponent<eng::Text>()) {
        label->SetText(GetEngine().GetModule<eng::Localization>().Translate(_text));
    }
}

std::shared_ptr<eng::AudioClip> RandomLocalizeSound::GetRandromSoundClip() const {
    // The index is checked by at, so an empty list ends in an exception.
    const auto& key = _audioClipTempKeys.at(
        static_cast<size_t>(GetEngine().GetRandom().Range(0, static_cast<int>(_audioClipTempKeys.size()))));
    return GetEngine().GetModule<eng::Localization>().TranslatedAsset<eng::AudioClip>(key);
}

}  // namespace lv
