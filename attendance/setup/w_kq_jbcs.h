#pragma once

#include "attendance/setup/code_list_window.h"

namespace pelmo {

/// The system settings rows edited directly; "&P 参数" adds the attendance settings that are missing
/// with their defaults. Secrets are never listed. The settings that decide rights are changed here only by
/// an operator who may use the settings window; to others they are read-only.
class w_kq_jbcs : public KqCodeListWindow {
    Q_OBJECT
public:
    explicit w_kq_jbcs(Session& session, QWidget* parent = nullptr);

    /// The seeding of the missing attendance settings.
    void cb_prn_clicked() override;

protected:
    /// The time clock's settings and the photo folder added where missing, then the list.
    void open() override;
    /// A one-digit number gets a leading zero ("7" is "07"); other codes stay as typed.
    QString storedCode(const QString& typed) const override;
    QString checkRow(long row) override;
    QString lockedText(const QString& code) override;

private:
    /// Why the key may not be written here (a secret, or a rights setting the operator may not change);
    /// empty when it may.
    QString refusal(const QString& key) const;
    /// Why `value` cannot stand for the code setting `key`: its list lacks the code; empty when it can or
    /// the setting holds no code.
    QString codeRefusal(const QString& key, const QString& description, const QString& value);
    int dw_1_itemchanged(long row, const QString& column, const QString& data);
};

}  // namespace pelmo
