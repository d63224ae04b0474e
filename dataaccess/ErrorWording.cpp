/*
 * Rewords only the server's too-long-text error. The column quoted in its description is looked up
 * in a fixed table of captions. The message then names that caption, or the column itself, or
 * "field unknown" when the description quotes none.
 */
#include "dataaccess/ErrorWording.h"

#include <QHash>
#include <QRegularExpression>

namespace
{
// The server's number for a text longer than its column.
constexpr long kDataTooLong = 1406;

// Columns that windows write from what the user typed, by the caption of their box.
QString captionOf(const QString& column)
{
    static const QHash<QString, QString> captions = {
        {"grp", "Group name"},
        {"description", "Description"},
        {"room", "Room name"},
        {"prgprogram", "Code"},
        {"prgdescription", "Description"},
        {"staff_num", "Short name"},
        {"name", "Full name"},
        {"staff_no", "Staff No"},
        {"facbranch", "Faculty/Branch"},
        {"stfusergrp", "User Group"},
        {"eceqcrscode", "Equivalent course code"},
        {"sbj_code", "Course Code"},
        {"sbj_name", "Course Name"},
        {"adparam", "Setting"},
        {"advalue", "Title"},
        {"tmname", "Slot title"},
        {"antitle", "Title"},
        {"anannouncement", "Announcement"},
        {"ittype", "Instruction type"},
        {"itdescription", "Description"},
    };
    // The lookup ignores the column's case; an unknown or empty name gives an empty caption.
    return captions.value(column.toLower());
}
} // namespace

namespace ErrorWording
{

QString forUser(long number, const QString& description)
{
    if (number != kDataTooLong)
        return description;
    // Takes the first quoted name after "column": "...for column 'tmName' at row 1" gives tmName,
    // whose caption is Slot title.
    static const QRegularExpression column(QStringLiteral("column '([^']*)'"));
    const QRegularExpressionMatch m = column.match(description);
    const QString name = m.hasMatch() ? m.captured(1) : QString();
    const QString caption = captionOf(name);
    if (!caption.isEmpty())
        return QStringLiteral("The text in \"%1\" is too long for the database. Please shorten it.")
            .arg(caption);
    // Without a caption the user still reads the column's own name, so the field can be found.
    return QStringLiteral("A text is too long for the database (%1). Please shorten it.")
        .arg(name.isEmpty() ? QStringLiteral("field unknown") : name);
}

} // namespace ErrorWording
