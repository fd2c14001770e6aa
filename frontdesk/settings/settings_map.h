#pragma once

#include "runtime/core/value.h"
#include "runtime/dataview/itemcheck.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace pelmo {
class Transaction;
}

/// The storage mapping of the settings window: each front-desk setting key of `xt_jbcs` is bound to one
/// control of one tab page and to one rule that converts in both directions. The key table is data; the
/// read pass (`wf_dw_read`) and the write pass (`wf_dw_write`) are plain functions over a set of settings
/// rows and a set of control texts, so each rule can be exercised without a window.
namespace pelmo::settings {

/// The code tables whose codes settings hold.
enum class CodeTable {
    Venue,          // cy_ctmc (ctbm, ctmc)
    Unit,           // cy_jldw (dwbm, dwmc)
    PaymentMethod,  // xt_fkfs (fsbh, fsmc)
    Category,       // cy_cplb (lbbm, lbmc) of the working venue
};

struct MapPair {
    QString stored;
    QString shown;
};

struct KeyRule {
    enum Kind {
        ValueMap,     // fixed captions: pairs in test order, then the fallbacks
        CodeDisplay,  // "[code] name" of a code table row; the code is stored
        PlainText,    // the edit's text, as typed
        Secret,       // a password: stored as its salted hash, never shown (the edit reads empty)
    };
    QString key;      // dmbh
    int page = 0;     // tab page 1..9
    QString control;  // ddlb_* or sle_*
    Kind kind = PlainText;
    // ValueMap
    QList<MapPair> pairs;
    QString readFallback;   // shown when no pair's stored value matches
    QString writeFallback;  // stored when no pair's caption matches
    // CodeDisplay
    CodeTable table = CodeTable::Venue;
    bool shortenOnRead = false;  // a value longer than 3 characters is looked up by its 3rd and 4th
    int padTo = 0;               // the code is padded with leading zeros to this length on write
    QString nameKey;             // the name after "]" is also stored under this key (XT_GSMC)
    // PlainText: what the typed text must be (a time, a whole number in a range ...)
    ItemCheck check;
};

/// The 77 keys in the order both passes test them (page 1 first, then pages 2 to 9).
const QList<KeyRule>& keyTable();
/// The rule of a key, or null when no control shows it.
const KeyRule* ruleForKey(const QString& key);
/// The rule whose control is `control`, or null.
const KeyRule* ruleForControl(const QString& control);

// --- The three conventions ---------------------------------------------------------------------

/// Value map, read: the caption of the first pair whose stored value equals `value` exactly, else the
/// read fallback.
QString mapRead(const KeyRule& rule, const QString& value);
/// Value map, write: the stored value of the first pair whose caption equals `text` exactly, else the
/// write fallback.
QString mapWrite(const KeyRule& rule, const QString& text);

/// The item text of a code: "[" + code without surrounding blanks + "] " + name; empty when the code or
/// the name is null or empty. The code lists of the window use the same form.
QString codeItem(const Value& code, const Value& name);

/// The code and the name taken out of a code display text: when the text's first "]" stands at the
/// third character or later, the code is the text from the second character up to that "]" and the name
/// the text after it, both without surrounding blanks; otherwise both are empty.
struct CodeAndName {
    QString code;
    QString name;
};
CodeAndName codeFromItem(const QString& text);

/// The value looked up for a venue setting: a value longer than 3 characters gives its 3rd and 4th
/// characters ("0001" looks up "01"), a shorter one itself.
QString shortenVenueCode(const QString& value);
/// Leading zeros up to `width` characters ("" gives "0000" for 4); longer codes stay.
QString padCode(const QString& code, int width);

// --- Inputs of the passes ----------------------------------------------------------------------

/// The settings rows as the window's hidden `dw_1` holds them (rows numbered from 1).
class SettingsRows {
public:
    virtual ~SettingsRows() = default;
    virtual long rowCount() const = 0;
    virtual Value key(long row) const = 0;    // dmbh
    virtual Value value(long row) const = 0;  // dmz
    virtual void setValue(long row, const QString& value) = 0;
};

/// The texts of the tab pages' controls, by control name.
class SettingsControls {
public:
    virtual ~SettingsControls() = default;
    virtual QString text(const QString& control) const = 0;
    virtual void setText(const QString& control, const QString& text) = 0;
};

/// Looks up the code and name of a code table row whose code equals `code` (unchanged); nullopt when no
/// row is found or the select fails.
using CodeLookup = std::function<std::optional<CodeAndName>(CodeTable table, const QString& code)>;

/// The lookup on the database: one single-row select per call on `sqlca`; categories are those of
/// `venue`. Code and name come back as stored (the code is trimmed only in the item text).
CodeLookup databaseLookup(Transaction& sqlca, const QString& venue);

/// What each control showed after the read pass set it: the write pass stores only controls whose text
/// the operator changed since, so a value that the operator did not touch is never rewritten.
using ShownTexts = QHash<QString, QString>;

/// `wf_dw_read`: every row whose key has a rule sets its control's text from the row's value (null reads
/// as the empty text). Controls of keys without a row keep their text. Returns what was shown.
ShownTexts readPass(const SettingsRows& rows, SettingsControls& controls, const CodeLookup& lookup);

/// A value the operator entered for a setting that has no row yet: the save inserts the row.
struct MissingSetting {
    QString key;
    QString value;
};

/// `wf_dw_write`: every row whose key has a rule and whose control the operator changed since the read
/// pass gets the value converted from the control's text; a venue name goes to the first `XT_GSMC` row.
/// Rows of untouched controls and of keys without a rule keep their values. Reads no table.
/// A changed control whose key has no row (and a venue name without an `XT_GSMC` row) is listed in
/// `missing`, so that the save stores it instead of dropping it. Returns the number of rows whose value
/// it set.
int writePass(SettingsRows& rows, const SettingsControls& controls, const ShownTexts& shown,
              QList<MissingSetting>* missing = nullptr);

/// The item of a venue list that an entered text stands for: the text itself when it is an item, else
/// the item whose code (typed bare or in brackets) or name it is. nullopt for an empty text or one that
/// names no listed venue.
std::optional<QString> venueItemFor(const QString& text, const QStringList& items);

/// A typed setting that its rule's check refuses: the control and the message naming it.
struct Refusal {
    QString control;
    QString message;
};
/// The check of the write pass, run before it: the first control (in key table order) that the operator
/// changed since the read pass and whose text its rule refuses; nullopt when every change is good.
/// `label` gives the caption that names a control in the message.
std::optional<Refusal> checkPass(const SettingsControls& controls, const ShownTexts& shown,
                                 const std::function<QString(const QString& control)>& label);

/// The value the write rule of `rule` stores for the control text `text` (without the untouched test).
QString writeValue(const KeyRule& rule, const QString& text);
/// The text the read rule of `rule` shows for the stored `value` (null reads as "").
QString readText(const KeyRule& rule, const Value& value, const CodeLookup& lookup);

}  // namespace pelmo::settings
