// The web form client: encoding, scrambling and parsing as tables; posts against our stand-in of the
// registration system's web service and against a listener that answers what a test tells it.
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "common/InstallationSettings.h"
#include "common/SecretMask.h"
#include "dataaccess/xml.h"
#include "db/ServerSetup.h"
#include "platform/Connection.h"
#include "platform/LocalServer.h"
#include "platform/QelError.h"
#include "support/TestServer.h"

namespace
{

// One HTTP exchange on a loopback port: keeps the request it got and answers with the given status.
class OneShotListener
{
public:
    // Binds loopback port 0, so the kernel picks a free port, which getsockname reads back. The
    // thread starts last, so m_fd and m_port are set before serve runs.
    OneShotListener(int status, QByteArray body) : m_status(status), m_body(std::move(body))
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), len);
        ::listen(m_fd, 1);
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    // Joining blocks until serve has accepted and answered one connection. A listener that never
    // gets a request waits here in accept.
    ~OneShotListener()
    {
        m_thread.join();
        ::close(m_fd);
    }
    QString url(const char* page) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(page);
    }
    const QByteArray& request() const { return m_request; }

private:
    // Reads until the whole header plus Content-Length body bytes have arrived, or the peer
    // closes. It then sends the fixed reply and closes the connection. For example, a header
    // ending at 100 with length 12 gives expected = 100 + 4 + 12 = 116.
    void serve()
    {
        const int c = ::accept(m_fd, nullptr, nullptr);
        char buffer[4096];
        qsizetype expected = -1;
        while (expected < 0 || m_request.size() < expected) {
            const ssize_t n = ::recv(c, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            m_request.append(buffer, n);
            const qsizetype headEnd = m_request.indexOf("\r\n\r\n");
            if (expected < 0 && headEnd >= 0) {
                const QByteArray head = m_request.left(headEnd).toLower();
                const qsizetype at = head.indexOf("content-length:");
                const qsizetype length =
                    at < 0 ? 0 : head.mid(at + 15, head.indexOf("\r\n", at) - at - 15).trimmed().toLongLong();
                expected = headEnd + 4 + length;
            }
        }
        const QByteArray reply = "HTTP/1.1 " + QByteArray::number(m_status) +
                                 " Status\r\nContent-Length: " + QByteArray::number(m_body.size()) +
                                 "\r\nConnection: close\r\n\r\n" + m_body;
        ::send(c, reply.constData(), size_t(reply.size()), 0);
        ::close(c);
    }

    int m_status;
    QByteArray m_body;
    int m_fd = -1;
    int m_port = 0;
    QByteArray m_request;
    std::thread m_thread;
};

// Everything after the first blank line, which is the form body.
QByteArray bodyOf(const QByteArray& request)
{
    return request.mid(request.indexOf("\r\n\r\n") + 4);
}

class WebClient : public ::testing::Test
{
protected:
    // Replaces the installation with fresh settings: a newly generated scramble key and a web
    // timeout of 10.
    void SetUp() override
    {
        InstallationSettings s;
        s.scrambleKey = ServerSetup::generateScrambleKey();
        s.webTimeout = 10;
        setInstallation(s);
    }
};

} // namespace

// Only ASCII letters and digits stay as they are. Every other character becomes the escape
// character and two uppercase hex digits of its Windows-1252 byte. "€" becomes %80, and a
// character with no byte becomes '?', so %3F.
TEST_F(WebClient, EncodingKeepsAsciiLettersAndDigitsOnly)
{
    const struct {
        QString text;
        QString encoded;
    } cases[] = {
        {"", ""},
        {"AZaz09", "AZaz09"},
        {" ", "%20"},
        {"\n", "%0A"},
        {"a'b=c&d", "a%27b%3Dc%26d"},
        {QString::fromUtf8("é"), "%E9"},
        {QString::fromUtf8("€"), "%80"},
        {QString::fromUtf8("中"), "%3F"}, // not in Windows-1252
    };
    for (const auto& c : cases)
        EXPECT_EQ(xml::urlEncode(c.text, '%'), c.encoded) << c.text.toStdString();
}

// Hex digits may be either case. An escape without two valid hex digits after it stays as literal
// text.
TEST_F(WebClient, DecodingReadsTwoHexDigitsOrKeepsTheEscapeCharacter)
{
    const struct {
        QString text;
        QString decoded;
    } cases[] = {
        {"%41", "A"},
        {"%20x%0A", " x\n"},
        {"abc%", "abc%"}, // a trailing escape character stays
        {"%ZZ1", "%ZZ1"}, // invalid hex
        {"%e9", QString::fromUtf8("é")},
        {"%80", QString::fromUtf8("€")},
        {"100%", "100%"},
        {"plain", "plain"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(xml::urlDecode(c.text, '%'), c.decoded) << c.text.toStdString();
    // Every code comes back through its character.
    QByteArray all;
    // All 256 byte values survive fromAnsi, encoding, decoding and toAnsi through the one-argument
    // forms.
    for (int code = 0; code < 256; ++code)
        all += char(code);
    EXPECT_EQ(xml::toAnsi(xml::urlDecode(xml::urlEncode(xml::fromAnsi(all)))), all);
}

// Character i of the output is (key[i mod 209] + 128) XOR the input code. So positions 0, 209 and
// 418 use the same key character, and scrambling twice restores the text, É included.
TEST_F(WebClient, ScramblingRepeatsTheKeyAndUndoesItself)
{
    const QString key = installation().scrambleKey;
    ASSERT_EQ(key.size(), 209);
    const QString value = QString(500, 'A');
    const QString once = xml::doScramble(value);
    ASSERT_EQ(once.size(), value.size());
    // doScramble takes its key from the installation settings into gScrambleKey.
    EXPECT_EQ(gScrambleKey, key);
    for (int i : {0, 1, 208, 209, 210, 418, 499}) {
        const int code = uchar(xml::toAnsi(once.mid(i, 1))[0]);
        EXPECT_EQ(code, ((key[i % 209].unicode() + 128) ^ 'A')) << i;
        EXPECT_GE(code, 128);
    }
    EXPECT_EQ(xml::doScramble(value), once);
    EXPECT_EQ(xml::doScramble(once), value);
    const QString statement = QString::fromUtf8("update class_dtl set dtl_group='É' where dtl_id = 7");
    EXPECT_EQ(xml::doScramble(xml::doScramble(statement)), statement);
}

TEST_F(WebClient, ScramblingWithoutAKeyIsAnError)
{
    // With the key empty, scrambling throws instead of returning the text.
    setInstallation(InstallationSettings());
    EXPECT_THROW(xml::doScramble("select 1"), QelError);
}

// Twenty random keys each survive a save and load unchanged, and withoutSecrets removes the key
// from a text.
TEST_F(WebClient, TheKeyKeepsEveryCharacterInTheSettingsFileAndIsMasked)
{
    QTemporaryDir dir;
    for (int i = 0; i < 20; ++i) {
        InstallationSettings s;
        s.scrambleKey = ServerSetup::generateScrambleKey();
        s.save(dir.path() + "/installation.ini");
        EXPECT_EQ(InstallationSettings::load(dir.path() + "/installation.ini").scrambleKey, s.scrambleKey);
    }
    const QString key = installation().scrambleKey;
    EXPECT_FALSE(withoutSecrets("key " + key + " end").contains(key));
}

// Lines split on CRLF and cells on '|', and each cell is decoded. The first line sets the cell
// count, here 2. The empty line and every line after it count as rows but stay empty, so row 4 has
// no "more" and no error. A column past the count throws.
TEST_F(WebClient, ParsingFillsRowsUntilTheFirstEmptyLine)
{
    xml::WebTable table;
    xml::doParseResponse("a|b%20c\r\nd|e\r\nf|%41\r\n\r\nlater|more|cells", table);
    ASSERT_EQ(table.rowCount(), 5);
    ASSERT_EQ(table.cellCount(), 2);
    EXPECT_EQ(table.cell(0, 0), "a");
    EXPECT_EQ(table.cell(0, 1), "b c");
    EXPECT_EQ(table.cell(1, 0), "d");
    EXPECT_EQ(table.cell(2, 1), "A");
    EXPECT_EQ(table.cell(3, 0), "");
    EXPECT_EQ(table.cell(4, 1), "");
    EXPECT_THROW(table.cell(0, 2), QelError);
}

// "no data" is parsed as one ordinary row with one cell.
TEST_F(WebClient, ParsingNoDataAndOddAnswers)
{
    xml::WebTable table;
    xml::doParseResponse("no data", table);
    EXPECT_EQ(table.cell(0, 0), "no data");
    EXPECT_EQ(table.rowCount(), 1);

    // A later line with more cells than the first is an error, not a crash.
    try {
        xml::doParseResponse("1|2\r\n3|4|5", table);
        FAIL() << "no error";
    } catch (const QelError& e) {
        // Error number 9 is what a line with more cells than the first raises.
        EXPECT_EQ(e.number(), 9);
        EXPECT_TRUE(e.description().contains("more cells")) << e.description().toStdString();
    }
    // Fewer cells leave the rest empty.
    xml::doParseResponse("1|2\r\n3", table);
    EXPECT_EQ(table.cell(1, 0), "3");
    EXPECT_EQ(table.cell(1, 1), "");

    // An empty response throws rather than giving an empty table.
    EXPECT_THROW(xml::doParseResponse("", table), QelError);
}

TEST_F(WebClient, FormFieldsKeepTheirOrderAndAreUnique)
{
    // Fields keep the order they were added in. A repeated name throws and leaves the count at 2.
    xml::WebParams params;
    params.add("sql", "x");
    params.add("b", "y");
    EXPECT_THROW(params.add("sql", "z"), QelError);
    ASSERT_EQ(params.count(), 2);
    EXPECT_EQ(params.items()[1].first, "b");
    params.removeAll();
    EXPECT_EQ(params.count(), 0);
}

// The form body is name=urlEncode(doScramble(value)) for each field, joined by '&' in add order.
// The inner braces destroy the first listener, joining its thread, before the second is made.
TEST_F(WebClient, PostSendsTheScrambledEncodedFieldsAsAForm)
{
    xml::WebParams params;
    params.add("sql", "select 1");
    {
        OneShotListener listener(200, "1");
        EXPECT_EQ(xml::doPostForm(listener.url("/excel/getHead.asp"), params), "1");
        const QByteArray request = listener.request();
        EXPECT_TRUE(request.startsWith("POST /excel/getHead.asp HTTP/1.1\r\n"));
        EXPECT_TRUE(request.toLower().contains("\r\ncontent-type: application/x-www-form-urlencoded\r\n"));
        EXPECT_EQ(bodyOf(request), "sql=" + xml::urlEncode(xml::doScramble("select 1")).toLatin1());
    }
    params.add("b", "2");
    OneShotListener listener(200, "ok");
    xml::doPostForm(listener.url("/excel/insertHead.asp"), params);
    const QList<QByteArray> pairs = bodyOf(listener.request()).split('&');
    ASSERT_EQ(pairs.size(), 2);
    EXPECT_EQ(pairs[1], "b=" + xml::urlEncode(xml::doScramble("2")).toLatin1());
}

// Status 500 throws even though its body "no data" would parse as a table.
TEST_F(WebClient, AnErrorStatusOrNoServerIsAnErrorNeverData)
{
    xml::WebParams params;
    params.add("sql", "select 1");
    {
        OneShotListener listener(500, "no data");
        try {
            xml::doPostForm(listener.url("/excel/getHead.asp"), params);
            FAIL() << "no error";
        } catch (const QelError& e) {
            EXPECT_TRUE(e.description().contains("error status 500")) << e.description().toStdString();
        }
    }
    // A port from freePort with no listener gives the "could not be reached" error.
    const int closedPort = LocalServer::freePort();
    try {
        xml::doPostForm(QStringLiteral("http://127.0.0.1:%1/excel/getHead.asp").arg(closedPort), params);
        FAIL() << "no error";
    } catch (const QelError& e) {
        EXPECT_TRUE(e.description().contains("could not be reached")) << e.description().toStdString();
    }
}

namespace
{
// A connection to the stand-in made by hand, to send a request as slowly or as often as a test wants.
class RawLink
{
public:
    // A blocking loopback connection, with the connect result kept instead of thrown.
    explicit RawLink(int port)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(quint16(port));
        m_connected = ::connect(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    }
    ~RawLink() { ::close(m_fd); }
    bool connected() const { return m_connected; }
    // MSG_NOSIGNAL turns a write to a closed peer into a failed send rather than SIGPIPE. The
    // result is true only when one call sends every byte.
    bool send(const QByteArray& bytes)
    {
        return ::send(m_fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL) == bytes.size();
    }
    // Reads until one whole answer (header and body) is in, the link closes or `ms` pass.
    QByteArray answer(int ms)
    {
        QElapsedTimer timer;
        timer.start();
        // Stops once a whole answer is in, or when readSome fails on timeout or close.
        while (!complete() && readSome(int(ms - timer.elapsed())))
            ;
        const qsizetype end = m_in.indexOf("\r\n\r\n");
        // Returns one complete answer and leaves any later bytes in m_in for the next call. An
        // incomplete answer comes back whole as it stands.
        const QByteArray out = complete() ? m_in.left(end + 4 + contentLength()) : m_in;
        m_in.remove(0, out.size());
        return out;
    }
    // Whether the stand-in closes the link within `ms` (what it sends meanwhile is kept).
    bool closedWithin(int ms)
    {
        QElapsedTimer timer;
        timer.start();
        // A read that merely times out keeps the loop going until ms has passed. Only an observed
        // close returns true, and with ms at 0 or below the result is false at once.
        while (timer.elapsed() < ms)
            if (!readSome(int(ms - timer.elapsed())) && m_closed)
                return true;
        return false;
    }
    const QByteArray& received() const { return m_in; }

private:
    // A timeout or poll failure returns false without marking the link closed. A recv of 0 or an
    // error does mark it.
    bool readSome(int ms)
    {
        pollfd in{m_fd, POLLIN, 0};
        if (ms <= 0 || ::poll(&in, 1, ms) != 1)
            return false;
        char buffer[4096];
        const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            m_closed = true;
            return false;
        }
        m_in.append(buffer, int(n));
        return true;
    }
    // Parses the Content-Length in the same way as OneShotListener::serve, with 0 when the header
    // is missing.
    qsizetype contentLength() const
    {
        const QByteArray head = m_in.left(m_in.indexOf("\r\n\r\n")).toLower();
        const qsizetype at = head.indexOf("content-length:");
        return at < 0 ? 0 : head.mid(at + 15, head.indexOf("\r\n", at) - at - 15).trimmed().toLongLong();
    }
    bool complete() const
    {
        const qsizetype end = m_in.indexOf("\r\n\r\n");
        return end >= 0 && m_in.size() >= end + 4 + contentLength();
    }

    int m_fd = -1;
    bool m_connected = false;
    bool m_closed = false;
    QByteArray m_in;
};

// The same request doPostForm makes, with an exact Content-Length so the service knows where the
// body ends.
QByteArray formRequest(const QString& statement)
{
    const QByteArray body = "sql=" + xml::urlEncode(xml::doScramble(statement)).toLatin1();
    return "POST /excel/getHead.asp HTTP/1.1\r\nHost: 127.0.0.1\r\n"
           "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

QByteArray bodyOfAnswer(const QByteArray& answer)
{
    return answer.mid(answer.indexOf("\r\n\r\n") + 4);
}

class StandIn : public ::testing::Test
{
protected:
    // Each test starts from a reset server process, with the service that TestServer::ensureOmbrel
    // provides running.
    void SetUp() override
    {
        TestServer::instance().resetProcess();
        TestServer::instance().ensureOmbrel();
    }
    static QString page(const char* path) { return installation().webHost + QLatin1String(path); }
    // Uses the global parameters, URL and result table. The parameters are cleared first because
    // adding a second "sql" would throw.
    static void post(const char* path, const QString& statement)
    {
        gWebParams.removeAll();
        gWebParams.add("sql", statement);
        gWebUrl = page(path);
        xml::doParseResponse(xml::doPostForm(gWebUrl, gWebParams), gWebResult);
    }
    // One root connection to the installation's ombrel database kept across tests, opened on first
    // use and again whenever it is found closed.
    static Connection& ombrelDb()
    {
        static Connection c;
        if (!c.isOpen())
            c.open(TestServer::instance().server().rootConnectionString(installation().ombrelDb));
        return c;
    }
};
} // namespace

TEST_F(StandIn, AnswersRowsNoDataAndChangedRows)
{
    // Clears rows with ids of 90000 and up, so a rerun starts from the same data.
    ombrelDb().executeNative("DELETE FROM class_dtl WHERE dtl_id >= 90000");
    ombrelDb().executeNative("DELETE FROM class_hdr WHERE hdr_id >= 90000");
    ombrelDb().executeNative("INSERT INTO class_hdr VALUES (90001, '20164', 'ZZZ101', 'EC', 'EC')");
    ombrelDb().executeNative(
        "INSERT INTO class_dtl (dtl_id, dtl_hdr_id, dtl_group, dtl_total_cur, dtl_total_max)"
        " VALUES (90001, 90001, 'G 1|x', 12, 40), (90002, 90001, 'G2', 3, 30)");
    post("/excel/getHead.asp", "select dtl_group,dtl_total_cur,dtl_total_max from class_hdr,class_dtl Where "
                               "hdr_id = dtl_hdr_id and hdr_courseid = 'ZZZ101' order by dtl_id");
    ASSERT_EQ(gWebResult.rowCount(), 2);
    // A cell holding a space and '|' comes back intact, so the answer's encoding keeps it from
    // splitting the row.
    EXPECT_EQ(gWebResult.cell(0, 0), "G 1|x");
    EXPECT_EQ(gWebResult.cell(0, 1), "12");
    EXPECT_EQ(gWebResult.cell(1, 2), "30");

    post("/excel/getHead.asp", "select dtl_id from class_dtl where dtl_group = 'nobody'");
    EXPECT_EQ(gWebResult.cell(0, 0), "no data");

    post("/excel/insertHead.asp",
         QString::fromUtf8(" update class_dtl set dtl_fr_type='É' where dtl_id = 90002"));
    // The update answers with one cell, "1". The read back shows the É went through scrambling and
    // encoding unchanged.
    EXPECT_EQ(gWebResult.cell(0, 0), "1");
    EXPECT_EQ(ombrelDb()
                  .executeNative("SELECT dtl_fr_type FROM class_dtl WHERE dtl_id = 90002")
                  .text("dtl_fr_type"),
              QString::fromUtf8("É"));
}

TEST_F(StandIn, AFailingStatementOrAnotherDatabaseIsAnErrorStatus)
{
    // Both a statement that fails and a query on the reference database come back as status 500.
    for (const QString& statement : {QStringLiteral("select nothing from nowhere"),
                                     "select faName from `" + installation().referenceDb + "`.afaculty"}) {
        try {
            post("/excel/getHead.asp", statement);
            FAIL() << "no error for " << statement.toStdString();
        } catch (const QelError& e) {
            EXPECT_TRUE(e.description().contains("error status 500")) << e.description().toStdString();
        }
    }
    // A form scrambled with another key reaches the service as garbage and fails the same way.
    InstallationSettings other = installation();
    // The service still holds the old key, so a form scrambled with the new one fails.
    other.scrambleKey = ServerSetup::generateScrambleKey();
    setInstallation(other);
    EXPECT_THROW(post("/excel/getHead.asp", "select 1"), QelError);
}

namespace
{
QString postOnce(const QString& url, const QString& statement)
{
    xml::WebParams params;
    params.add("sql", statement);
    return xml::doPostForm(url, params);
}
} // namespace

TEST_F(StandIn, ASlowStatementHoldsUpNoQuickOne)
{
    const QString url = page("/excel/getHead.asp");
    ASSERT_EQ(postOnce(url, "select 1"), "1");
    QElapsedTimer slowTimer;
    slowTimer.start();
    QString slowAnswer;
    qint64 slowTook = 0;
    // The slow statement runs on its own thread. The quick one starts 300 ms later and must finish
    // within 2 s while the slow one is still sleeping.
    std::thread slow([&] {
        slowAnswer = postOnce(url, "select sleep(4)");
        slowTook = slowTimer.elapsed();
    });
    QThread::msleep(300);
    QElapsedTimer quickTimer;
    quickTimer.start();
    const QString quickAnswer = postOnce(url, "select 2");
    const qint64 quickTook = quickTimer.elapsed();
    slow.join();
    EXPECT_EQ(quickAnswer, "2");
    EXPECT_LT(quickTook, 2000);
    // sleep(4) answers "0" after at least 4 s.
    EXPECT_EQ(slowAnswer, "0");
    EXPECT_GE(slowTook, 4000);
}

TEST_F(StandIn, ABodyOverTheCapIsRefusedBeforeItIsSent)
{
    // Connects straight to the installation's web port to send a header alone.
    RawLink link(installation().webPort());
    ASSERT_TRUE(link.connected());
    // 30 MB announced, none of it sent: the answer comes from the header alone.
    ASSERT_TRUE(
        link.send("POST /excel/getHead.asp HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                  "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 31457280\r\n\r\n"));
    // 31457280 is 30 × 1024 × 1024.
    const QByteArray answer = link.answer(5000);
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 413")) << answer.toStdString();
    // The stand-in goes on serving.
    EXPECT_EQ(postOnce(page("/excel/getHead.asp"), "select 3"), "3");
}

TEST(StandInReadTimeout, AStatementThatOutlastsItFailsAndTheNextOneRuns)
{
    // Starts a second service on a free port with a read timeout of 2 s. standIn keeps it for the
    // test's scope.
    TestServer::instance().resetProcess();
    InstallationSettings s = TestServer::instance().settings();
    s.readTimeout = 2;
    s.webHost = QStringLiteral("http://127.0.0.1:%1").arg(LocalServer::freePort());
    const auto standIn = TestServer::instance().startOmbrel(s);
    const QString url = s.webHost + "/excel/getHead.asp";
    QElapsedTimer timer;
    timer.start();
    try {
        postOnce(url, "select sleep(8)");
        FAIL() << "no error";
    } catch (const QelError& e) {
        EXPECT_TRUE(e.description().contains("error status 500")) << e.description().toStdString();
    }
    // sleep(8) is cut off by the 2 s read timeout and fails well before its own 8 s.
    EXPECT_LT(timer.elapsed(), 6000);
    EXPECT_EQ(postOnce(url, "select 4"), "4");
}

// A connection has the read timeout to send a whole request, trickling or not, and an idle kept
// connection is closed after it; a prompt request, and a prompt second one on the same kept
// connection, are answered.
TEST(StandInReadTimeout, ASlowOrIdleConnectionIsClosedAfterIt)
{
    // Uses a read timeout of 1 s on a free port, with a service started for this test alone.
    TestServer::instance().resetProcess();
    InstallationSettings s = TestServer::instance().settings();
    s.readTimeout = 1;
    const int port = LocalServer::freePort();
    s.webHost = QStringLiteral("http://127.0.0.1:%1").arg(port);
    const auto standIn = TestServer::instance().startOmbrel(s);

    // A prompt request and a prompt second one on the kept connection.
    RawLink kept(port);
    ASSERT_TRUE(kept.connected());
    ASSERT_TRUE(kept.send(formRequest("select 5")));
    const QByteArray first = kept.answer(5000);
    EXPECT_TRUE(first.startsWith("HTTP/1.1 200")) << first.toStdString();
    // The first answer keeps the connection open, and the second request is sent on it 300 ms
    // later.
    EXPECT_TRUE(first.contains("Connection: keep-alive"));
    EXPECT_EQ(bodyOfAnswer(first), "5");
    QThread::msleep(300);
    ASSERT_TRUE(kept.send(formRequest("select 6")));
    EXPECT_EQ(bodyOfAnswer(kept.answer(5000)), "6");

    // Idle: the kept connection and connections that never sent a byte.
    std::vector<std::unique_ptr<RawLink>> idle;
    // Twenty connections that never send a byte.
    for (int i = 0; i < 20; ++i) {
        idle.push_back(std::make_unique<RawLink>(port));
        ASSERT_TRUE(idle.back()->connected());
    }
    QElapsedTimer timer;
    timer.start();
    // The kept link and each idle link must close within one shared 3 s budget. Each later link
    // gets only what is left, and an exhausted budget makes closedWithin false at once.
    EXPECT_TRUE(kept.closedWithin(3000));
    for (auto& link : idle) {
        EXPECT_TRUE(link->closedWithin(int(3000 - timer.elapsed())));
        EXPECT_TRUE(link->received().isEmpty()) << link->received().toStdString();
    }
    // 600 ms is the lower bound on how soon the closes may come.
    EXPECT_GE(timer.elapsed(), 600);
    EXPECT_LT(timer.elapsed(), 3000);

    // A header trickling in a byte every 100 ms: cut off after the read timeout, told why.
    RawLink slow(port);
    ASSERT_TRUE(slow.connected());
    const QByteArray request = formRequest("select 7");
    timer.restart();
    bool closed = false;
    // Sends one byte, then waits up to 100 ms for a close. The loop stops when the link closes, a
    // send fails, the whole request is out, or 5 s pass.
    for (qsizetype i = 0; i < request.size() && timer.elapsed() < 5000 && !closed; ++i) {
        if (!slow.send(request.mid(i, 1)))
            break;
        closed = slow.closedWithin(100);
    }
    // If the loop ended without seeing the close, this waits up to 500 ms more.
    EXPECT_TRUE(closed || slow.closedWithin(500));
    // The close is expected between 900 ms and 2500 ms after the first byte.
    EXPECT_GE(timer.elapsed(), 900);
    EXPECT_LT(timer.elapsed(), 2500);
    // The link is told why it closed, with a 408 answer before the close.
    EXPECT_TRUE(slow.received().startsWith("HTTP/1.1 408")) << slow.received().toStdString();

    // The stand-in goes on serving.
    EXPECT_EQ(postOnce(s.webHost + "/excel/getHead.asp", "select 8"), "8");
}
