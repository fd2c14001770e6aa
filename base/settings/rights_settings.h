#pragma once

#include <QString>
#include <QStringList>

namespace pelmo {

class Session;

/// Settings of the category "系统" that decide what operators may do: the privileged department of the
/// personnel windows and what cashiers may change, give or revoke. Only an operator who may open the
/// settings window changes them; other windows that list settings show them read-only.
QStringList rightsSettingKeys();
/// Whether the key is one of them (without surrounding blanks, Latin letters in any case).
bool isRightsSetting(const QString& key);
/// Whether the session's operator may change them: the rights of the operator's level let the settings
/// window open.
bool mayChangeRightsSettings(const Session& session);

}  // namespace pelmo
