#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVector>

// The web form client: posts one form to a page of the registration system's report web service
// and reads its answer as a table. Field values are scrambled with the key shared with the service
// and percent-encoded; texts travel as the 8-bit codes of Windows-1252.
namespace xml
{

// The form fields of the next request, in the order they were added.
class WebParams
{
public:
    void removeAll() { m_items.clear(); }
    // A key that is already there is refused (QelError 457), as the dictionary always did.
    void add(const QString& key, const QString& value);
    int count() const { return int(m_items.size()); }
    const QList<QPair<QString, QString>>& items() const { return m_items; }

private:
    QList<QPair<QString, QString>> m_items;
};

// An answer: row by line, cell by "|". Every row has as many cells as the first line had.
class WebTable
{
public:
    void resize(int rows, int cells);
    int rowCount() const { return int(m_rows.size()); }
    int cellCount() const { return m_cells; }
    // An index outside the table raises QelError 9 (subscript out of range).
    const QString& cell(int row, int cell) const;
    void setCell(int row, int cell, const QString& text);

private:
    QVector<QVector<QString>> m_rows;
    int m_cells = 0;
};

// Posts the fields (each value scrambled, keys and values percent-encoded) to the page and returns
// the answer's text. Waits for the answer. A failed post or an answer with an error status raises
// QelError with a clear message; neither is ever returned as data.
QString doPostForm(const QString& url, const WebParams& params);
// Fills the table from an answer: lines split at CR LF, cells at "|", percent-decoded; an empty
// line ends the answer. An empty answer, or a later line with more cells than the first, raises
// QelError 9.
void doParseResponse(const QString& response, WebTable& table);

// Letters and digits of ASCII pass; every other character becomes the escape character and its
// Windows-1252 code in two upper-case hexadecimal digits.
QString urlEncode(const QString& text, QChar escape = QLatin1Char('%'));
// The escape character and two hexadecimal digits become that code's character; an escape
// character without valid digits stays as it is.
QString urlDecode(const QString& text, QChar escape = QLatin1Char('%'));

// Character i of the value meets character i of the key (repeated as often as needed): the result
// has the code (key code + 128) XOR value code. Scrambling a scrambled text gives the text back.
QString doScramble(const QString& value);
// Puts the installation's key into gScrambleKey.
void setScrambleKey();

// Windows-1252 codes of a text (a character it cannot hold becomes "?"), and back.
QByteArray toAnsi(const QString& text);
QString fromAnsi(const QByteArray& codes);

} // namespace xml

extern xml::WebParams gWebParams;
extern QString gWebUrl;
extern xml::WebTable gWebResult;
extern QString gScrambleKey;
