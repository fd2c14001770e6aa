// The judgement profiles of the daily windows: each window's rules as the fields of one engine.

#include "attendance/daily/rules/day_rules.h"

namespace pelmo::kqdaily {

namespace profiles {

// Built once, on the first call, and handed out by reference from then on, so a caller may keep
// the reference; the other profiles work the same way. A field not set here keeps Profile's
// default.
const Profile& kqjg() {
    static const Profile p = [] {
        Profile x;
        x.name = "kqjg";
        x.saturdayOff = false;
        x.noSwipesIsNoPunch = false;
        x.spanEnd = Profile::SpanEnd::ScheduledUnlessEarly;
        x.laterPairsAttend = false;
        x.deduction = Profile::Deduction::WithoutOvertime;
        return x;
    }();
    return p;
}

// Sets nothing but the name, so changing a default in Profile changes this profile, as well as
// those here that leave that field unset.
const Profile& kqjgXk() {
    static const Profile p = [] {
        Profile x;
        x.name = "kqjg_xk";
        return x;
    }();
    return p;
}

const Profile& kqrb3() {
    static const Profile p = [] {
        Profile x;
        x.name = "kqrb3";
        x.repeat = Profile::Repeat::LateGrace;
        x.laterPairsAfterWholeDay = true;
        x.attendance = Profile::Attendance::FullDayLessOthers;
        x.wholeHoursFullDay = true;
        x.overtimeAfterWork = true;
        return x;
    }();
    return p;
}

// kqrb1 starts from a copy of this profile, so a field changed or added here reaches it too unless
// it sets that field itself.
const Profile& kqrb2() {
    static const Profile p = [] {
        Profile x;
        x.name = "kqrb2";
        x.repeat = Profile::Repeat::LateGrace;
        x.shiftFallback = Profile::ShiftFallback::StaffThenRow;
        x.laterPairsAfterWholeDay = true;
        x.wholeLateMinutes = true;
        x.registrationFillsTimes = true;
        x.restDayItem = Profile::RestDayItem::ByName;
        x.attendance = Profile::Attendance::FullDayLessOthers;
        x.wholeHoursFullDay = true;
        x.overtimeHours = Profile::OvertimeHours::Thirds;
        return x;
    }();
    return p;
}

const Profile& kqrb1() {
    static const Profile p = [] {
        // The second window's, on the row's own shift and swipes, in whole minutes of the full day.
        Profile x = kqrb2();
        x.name = "kqrb1";
        x.repeat = Profile::Repeat::TenMinutes;
        x.shiftFallback = Profile::ShiftFallback::RowOnly;
        x.swipesFromShift = false;
        x.deduction = Profile::Deduction::Never;
        x.unit = Profile::Unit::Minutes;
        // Undoes the true copied from kqrb2, which would otherwise stay.
        x.wholeHoursFullDay = false;
        return x;
    }();
    return p;
}

}  // namespace profiles

// Only the exact text "1" picks kqjg; an empty setting, "0" or "01" gives kqjgXk. The kqrb
// profiles are never chosen here.
const Profile& profileForSetting(const QString& setting) {
    return setting == u"1" ? profiles::kqjg() : profiles::kqjgXk();
}

}  // namespace pelmo::kqdaily
