#pragma once

namespace pelmo {

/// Loads Qt's own Chinese texts (file dialogs, standard buttons, print preview) from the translations
/// the distribution installs with Qt, so that Qt's dialogs speak as the program does. False when they
/// are not installed: Qt's dialogs then keep their English texts.
bool installQtTranslations();

}  // namespace pelmo
