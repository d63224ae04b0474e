/*
 * Converts text to and from Windows-1252 bytes, posts a scrambled, percent-encoded form with
 * libcurl, and turns the answer into a table. doPostForm takes the fields from a WebParams in the
 * order they were added, passes each value through doScramble and then urlEncode, and decodes the
 * answer's bytes with fromAnsi. doParseResponse splits that text into a WebTable and decodes each
 * cell with urlDecode. doScramble reloads gScrambleKey from the installation settings on every
 * call, so a changed key takes effect on the next field.
 */
#include "dataaccess/xml.h"

#include <curl/curl.h>
#include <memory>

#include "common/InstallationSettings.h"
#include "platform/QelError.h"

xml::WebParams gWebParams;
QString gWebUrl;
xml::WebTable gWebResult;
QString gScrambleKey;

namespace
{

// Source name that each QelError raised here carries.
const QString kSource = QStringLiteral("xml");

// Windows-1252 codes 0x80 to 0x9F; the five codes it leaves free keep their C1 control character,
// so that every code has one character and back.
constexpr char16_t kAnsiHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Below 0x80 and from 0xA0 to 0xFF, Windows-1252 and Unicode share their codes, so those pass
// unchanged (U+00E9 becomes byte 0xE9). Any other character is searched in the table, and position
// i gives byte 0x80 + i.
char ansiCode(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (int i = 0; i < 32; ++i)
        if (kAnsiHigh[i] == c)
            return char(0x80 + i);
    return '?';
}

// Inverse of ansiCode: only bytes 0x80 to 0x9F go through the table.
QChar ansiChar(uchar code)
{
    return code >= 0x80 && code < 0xA0 ? QChar(kAnsiHigh[code - 0x80]) : QChar(code);
}

// Tests by ranges, so the result does not depend on the C locale.
bool isAsciiAlnum(uchar c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// libcurl write callback. It returns the full byte count because any other count makes libcurl
// stop the transfer.
size_t collect(char* data, size_t size, size_t count, void* target)
{
    static_cast<QByteArray*>(target)->append(data, qsizetype(size * count));
    return size * count;
}

} // namespace

namespace xml
{

QByteArray toAnsi(const QString& text)
{
    QByteArray out;
    // toUcs4 turns a character outside the BMP into one code, which gives one "?" rather than one
    // for each surrogate.
    for (char32_t c : text.toUcs4())
        out += ansiCode(c);
    return out;
}

QString fromAnsi(const QByteArray& codes)
{
    QString out;
    out.reserve(codes.size());
    for (char c : codes)
        out += ansiChar(uchar(c));
    return out;
}

// Linear search for the key, so the first value given for a key stays and the order of adding is
// kept.
void WebParams::add(const QString& key, const QString& value)
{
    for (const auto& item : std::as_const(m_items))
        if (item.first == key)
            throw QelError(
                457, QStringLiteral("This key is already associated with an element of this collection"),
                kSource);
    m_items.append({key, value});
}

// Throws away every earlier cell; each row gets `cells` empty strings.
void WebTable::resize(int rows, int cells)
{
    m_cells = cells;
    m_rows = QVector<QVector<QString>>(rows, QVector<QString>(cells));
}

const QString& WebTable::cell(int row, int cell) const
{
    if (row < 0 || row >= rowCount() || cell < 0 || cell >= m_cells)
        throw QelError(9, QStringLiteral("Subscript out of range"), kSource);
    return m_rows[row][cell];
}

void WebTable::setCell(int row, int cell, const QString& text)
{
    // Called only for its bounds check, so an index outside the table raises error 9 before
    // anything is written.
    this->cell(row, cell);
    m_rows[row][cell] = text;
}

QString doPostForm(const QString& url, const WebParams& params)
{
    QByteArray body;
    for (const auto& [key, value] : params.items()) {
        if (!body.isEmpty())
            body += '&';
        body += urlEncode(key).toLatin1() + '=' + urlEncode(doScramble(value)).toLatin1();
    }

    // The static is initialised once per process; if curl_global_init failed, every later call
    // throws.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    // The unique_ptr handles free the handle and the header list on every path, thrown errors
    // included.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(initialised ? curl_easy_init() : nullptr,
                                                             &curl_easy_cleanup);
    if (!curl)
        throw QelError(-1, QStringLiteral("The web client could not be started."), kSource);
    curl_slist* headerList = curl_slist_append(nullptr, "content-type: application/x-www-form-urlencoded");
    // The whole form goes at once, without waiting for the server's "100 Continue".
    headerList = curl_slist_append(headerList, "Expect:");
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(headerList, &curl_slist_free_all);
    const QByteArray address = url.toUtf8();
    QByteArray answer;
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, address.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    // libcurl does not copy POSTFIELDS, so body must outlive curl_easy_perform, which it does as a
    // local; the explicit size keeps the length from depending on a terminating zero.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.constData());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, long(body.size()));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &answer);
    // A timeout of 0 means no limit to libcurl, so the setting is raised to at least 1 second.
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(qMax(1, installation().webTimeout)));
    // Keeps libcurl from using signals for its timeouts, which they would disturb in a threaded
    // program.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    const CURLcode result = curl_easy_perform(c);
    if (result != CURLE_OK)
        throw QelError(-1,
                       QStringLiteral("The web service at %1 could not be reached: %2.")
                           .arg(url, QString::fromUtf8(curl_easy_strerror(result))),
                       kSource);
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    // No redirect is followed, so a 3xx answer also throws here, as do 404 and 500.
    if (status < 200 || status > 299)
        throw QelError(
            -1,
            QStringLiteral("The web service at %1 answered with the error status %2.").arg(url).arg(status),
            kSource);
    return fromAnsi(answer);
}

void doParseResponse(const QString& response, WebTable& table)
{
    if (response.isEmpty())
        throw QelError(9, QStringLiteral("The web service gave an empty answer."), kSource);
    // A trailing CR LF yields an empty last line, and the loop stops there.
    const QStringList lines = response.split(QStringLiteral("\r\n"));
    const int rows = int(lines.size());
    // Example: "a|b|c\r\nx|y\r\n" gives 3 lines, so 3 rows of 3 cells; row 1 holds x, y and an
    // empty cell, and row 2 stays empty.
    table.resize(rows, 2);
    for (int row = 0; row < rows; ++row) {
        if (lines[row].isEmpty())
            break;
        const QStringList cells = lines[row].split(QLatin1Char('|'));
        if (row == 0)
            table.resize(rows, int(cells.size()));
        else if (cells.size() > table.cellCount())
            throw QelError(
                9,
                QStringLiteral("Line %1 of the web service's answer has more cells than its first line.")
                    .arg(row + 1),
                kSource);
        for (int cell = 0; cell < cells.size(); ++cell)
            table.setCell(row, cell, urlDecode(cells[cell]));
    }
}

QString urlEncode(const QString& text, QChar escape)
{
    QString out;
    for (char code : toAnsi(text)) {
        const uchar c = uchar(code);
        if (isAsciiAlnum(c))
            out += QLatin1Char(char(c));
        else
            out += escape + QStringLiteral("%1").arg(c, 2, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

QString urlDecode(const QString& text, QChar escape)
{
    QString out;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] != escape) {
            out += text[i++];
            continue;
        }
        // Up to two characters after the escape are taken and trimmed: "%41" gives "A", while
        // "%zz" keeps the "%" and then reads "zz" as plain text.
        const QString digits = text.mid(i + 1, 2).trimmed();
        bool ok = !digits.isEmpty();
        // isxdigit is called only on values below 128, since it is defined only for unsigned-char
        // values.
        for (QChar d : digits)
            ok = ok && d.unicode() < 128 && isxdigit(d.unicode());
        if (ok) {
            out += ansiChar(uchar(digits.toUInt(nullptr, 16)));
            i += 3;
        } else {
            out += escape;
            ++i;
        }
    }
    return out;
}

void setScrambleKey()
{
    gScrambleKey = installation().scrambleKey;
}

QString doScramble(const QString& value)
{
    setScrambleKey();
    const QByteArray key = toAnsi(gScrambleKey);
    // An empty key throws, because an empty key would give key.size() zero in the modulo below.
    if (key.isEmpty())
        throw QelError(-1, QStringLiteral("The web service's scramble key is not set."), kSource);
    QByteArray codes = toAnsi(value);
    for (qsizetype i = 0; i < codes.size(); ++i)
        codes[i] = char((uchar(key[i % key.size()]) + 128) ^ uchar(codes[i]));
    return fromAnsi(codes);
}

} // namespace xml
