#pragma once

#include "core/lang/language.h"
#include "core/prompt/scripted_prompter.h"
#include "core/properties/size_limits.h"
#include "ui/common/lang_lookup.h"
#include "ui/dialogs/dialog_editors.h"

#include <gtest/gtest.h>

#include <memory>

namespace kwy::test {

// The shipped English texts, looked up as the program does.
class ShippedTexts {
public:
  ShippedTexts() : language_(prompter_) {
    language_.SetFolder(qEnvironmentVariable("KWY_SOURCE_DIR") + QStringLiteral("/resources"));
    language_.LoadLanguage(LangSource::Default);
    EXPECT_TRUE(language_.LanguageLoaded());
  }
  LangLookup Lookup() {
    return [this](int number, LangEntry entry) { return language_.GetLangText(number, entry); };
  }
  // A text as the program shows it, without consuming it.
  QString operator()(int number) { return language_.GetLangText(number); }

private:
  ScriptedPrompter prompter_;
  Language language_;
};

// An editor as the dialogs see it: a vehicle, the layer shown and a record of
// what the dialogs asked of it.
class FakeEditor : public SteamEditor, public MoveEditor {
public:
  TVehicle &Vehicle() const override { return *vehicle; }
  int Layer() const override { return layer; }
  void PaintAllViews() override { ++paints; }
  void MarkModified() override { ++modified; }
  void ShowNormalLayer() override { layer = LayerNormal; }
  void StartSteamPlacement() override { ++placements; }
  void SetFrontHeight(int height) override {
    vehicle->FrontHeight[layer] =
        std::uint16_t(SizeRangeOf(SizeKind::FrontHeight, layer).Clamp(height));
  }

  std::unique_ptr<TVehicle> vehicle = std::make_unique<TVehicle>();
  int layer = LayerNormal;
  int paints = 0;
  int modified = 0;
  int placements = 0;
};

// The message boxes asked since the last call, as "caption|text".
inline QStringList TakeMessages(ScriptedPrompter &prompter) {
  QStringList shown;
  for (const auto &record : prompter.Records())
    if (record.kind == ScriptedPrompter::Kind::Message)
      shown << record.caption + "|" + record.text;
  prompter.ClearRecords();
  return shown;
}

} // namespace kwy::test
