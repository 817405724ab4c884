/*
 * Shows and hides panels by alpha or by uniform scale, and lets content read such animations from
 * JSON. Show and Hide set the end state at once, while the animation methods return a tween for
 * the caller to follow. An animation file is read twice: its kind picks the class, then that
 * class's Describe takes the fields. The two canvas order records are registered alongside and
 * need no such choice.
 */
#include "ui/screens_core/ui_animation.h"

#include "engine/content/content.h"
#include "engine/content/scene_loader.h"
#include "engine/core/errors.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/widgets/canvas.h"

namespace lv {
namespace {

// Adds the group on first use, so a panel needs none authored; later calls find the same one with
// the alpha it was left at.
eng::Ref<eng::CanvasGroup> GroupOf(eng::RectTransform& target) {
    auto group = target.Object().GetComponent<eng::CanvasGroup>();
    return group ? group : target.Object().AddComponent<eng::CanvasGroup>();
}

}  // namespace

void FadeUIAnimation::Describe(eng::Fields& fields) {
    fields.Add("hideDuration", _hideDuration);
    fields.Add("showDuration", _showDuration);
    fields.Add("ease", _ease);
}

void FadeUIAnimation::Show(eng::RectTransform& target) {
    GroupOf(target)->SetAlpha(1);
}

void FadeUIAnimation::Hide(eng::RectTransform& target) {
    GroupOf(target)->SetAlpha(0);
}

eng::Tween FadeUIAnimation::ShowAnimation(eng::RectTransform& target) {
    auto group = GroupOf(target);
    // A show that starts while the panel is at alpha 0.4 drops it to 0 first, so the fade covers
    // the whole range in _showDuration.
    group->SetAlpha(0);
    auto tween = eng::Tweens::Current().Fade(eng::Ref<eng::IColorTarget>(group), 1, _showDuration);
    tween.SetEase(_ease).SetUpdate(eng::TimeMode::Unscaled);
    return tween;
}

eng::Tween FadeUIAnimation::HideAnimation(eng::RectTransform& target) {
    auto group = GroupOf(target);
    // Mirror of the show: a panel that is only at 0.4 snaps to 1 before it fades out.
    group->SetAlpha(1);
    auto tween = eng::Tweens::Current().Fade(eng::Ref<eng::IColorTarget>(group), 0, _hideDuration);
    tween.SetEase(_ease).SetUpdate(eng::TimeMode::Unscaled);
    return tween;
}

void ScaleUIAnimation::Describe(eng::Fields& fields) {
    fields.Add("hideDuration", _hideDuration);
    fields.Add("showDuration", _showDuration);
    fields.Add("showScale", _showScale);
    fields.Add("hideScale", _hideScale);
    fields.Add("ease", _ease);
}

void ScaleUIAnimation::Show(eng::RectTransform& target) {
    target.GetTransform().SetLocalScale({_showScale, _showScale});
}

void ScaleUIAnimation::Hide(eng::RectTransform& target) {
    target.GetTransform().SetLocalScale({_hideScale, _hideScale});
}

eng::Tween ScaleUIAnimation::ShowAnimation(eng::RectTransform& target) {
    target.GetTransform().SetLocalScale({0, 0});
    auto tween = eng::Tweens::Current().Scale(target.GetTransform(), _showScale, _showDuration);
    tween.SetUpdate(eng::TimeMode::Unscaled);
    return tween;
}

eng::Tween ScaleUIAnimation::HideAnimation(eng::RectTransform& target) {
    // No start scale is set here, unlike in the show: a panel caught at 0.6 shrinks from 0.6 and
    // still takes the full _hideDuration.
    auto tween = eng::Tweens::Current().Scale(target.GetTransform(), _hideScale, _hideDuration);
    tween.SetUpdate(eng::TimeMode::Unscaled);
    return tween;
}

namespace {

/// Reads the kind first, then the file again into the animation of that kind (with "kind" allowed).
template <class T>
std::shared_ptr<ScriptableUIAnimation> ReadAnimation(eng::SceneLoader& loader, const std::string& key) {
    auto animation = std::make_shared<T>();
    std::string kind;
    loader.ReadRecord(key, [&](eng::Fields& fields) {
        fields.Add("kind", kind);
        animation->Describe(fields);
    });
    return animation;
}

}  // namespace

void RegisterUiAnimationAssets(eng::Engine& engine) {
    // The lambda below keeps this raw pointer, so the scene loader module has to outlive the
    // registered content loader.
    auto* loader = &engine.GetModule<eng::SceneLoader>();
    engine.GetModule<eng::Content>().RegisterLoader<ScriptableUIAnimation>(
        {".json"}, [loader](const eng::AssetSource& source) -> std::shared_ptr<ScriptableUIAnimation> {
            std::string kind;
            // First pass: only the kind; the other fields are read by the second pass.
            loader->ReadRecord(source.key, [&](eng::Fields& fields) {
                fields.Add("kind", kind);
                // The fields of both kinds are declared, as the kind is not known yet: Fade
                // describes three of them, Scale all five. The four numbers share one variable
                // because their values are thrown away.
                float ignored = 0;
                eng::Ease ease = eng::Ease::Unset;
                for (const char* name : {"hideDuration", "showDuration", "showScale", "hideScale"}) {
                    fields.Add(name, ignored);
                }
                fields.Add("ease", ease);
            });
            if (kind == "Fade") {
                return ReadAnimation<FadeUIAnimation>(*loader, source.key);
            }
            if (kind == "Scale") {
                return ReadAnimation<ScaleUIAnimation>(*loader, source.key);
            }
            // The match is case-sensitive, so "fade" ends up here too.
            throw eng::ContentError(source.key + ".json: \"kind\" must be \"Fade\" or \"Scale\"");
        });
    eng::RegisterRecordAssets<CanvasForegroundBackgroundSettings>(engine);
    eng::RegisterRecordAssets<CanvasSortOrderParams>(engine);
}

}  // namespace lv
