#pragma once

#include <QString>

/// The text of an entry of a code list as the windows show it: "[code] name". One format and one reading
/// of it for every drop-down, settings page and list that shows codes with their names.
namespace pelmo::codeitem {

/// "[" + the code without surrounding blanks + "] " + the name as it stands.
QString format(const QString& code, const QString& name);

struct Parts {
    QString code;  // without surrounding blanks; empty when the text holds no code
    QString name;  // the text after "]", without surrounding blanks
};
/// The code and the name of an entry: when the text's first "]" stands at its third character or later,
/// the code is the text from the second character up to that "]" and the name the text after it; otherwise
/// both are empty ("[01] 现金" -> "01", "现金"; "现金" -> "", "").
Parts parse(const QString& text);

}  // namespace pelmo::codeitem
