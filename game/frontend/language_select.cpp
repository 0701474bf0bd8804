#include "game/frontend/language_select.h"

#include "engine/util/log.h"
#include "game/core/game_manager.h"
#include "game/core/kest_data.h"

VEL_INVOKES(LanguageSelect, eng::Component,
            VEL_CALL(ChangeCn) VEL_CALL(ChangeEn) VEL_CALL(ChangeDe) VEL_CALL(ChangeRu) VEL_CALL(ChangeFr)
                VEL_CALL(ChangePt) VEL_CALL(ChangeEs) VEL_CALL(Close))

void LanguageSelect::change(EnumLan lan) {
  if (KestData* data = KestData::Instance()) {
    data->SetNowLan(lan);
    data->setLanIndex(static_cast<int>(lan));
  } else {
    eng::log::error("LanguageSelect on ", object()->path(), ": no game state to switch to ", lanName(lan));
  }
  Close();
}

void LanguageSelect::Close() {
  // Shown by the chapter controller, the window closes through it, so that the gate opens
  // again when it was the last window; elsewhere it only hides.
  GameManager* gm = GameManager::instance();
  if (gm && gm->languageSelect.get() == object()) {
    gm->closeLanguageSelect();
    return;
  }
  object()->setActive(false);
}
