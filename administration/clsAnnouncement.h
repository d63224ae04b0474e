#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>

// The faculty-branch's announcements (title, text, date) in its table aAnnouncement_<code> of the
// faculty's data database. Every save and removal raises the faculty's faCreateAnnounceFile flag.
class clsAnnouncement
{
public:
    qint16 anCnt() const { return m_anCnt; }
    void setanCnt(qint16 count) { m_anCnt = count; }

    // Entry dataIndex, 1 to anCnt.
    qint16 getanId(int dataIndex) const;
    QString getanTitle(int dataIndex) const;
    QString getanAnnouncement(int dataIndex) const;
    QString getanDate(int dataIndex) const;

    // Each makes the arrays one entry long and stores the value as entry 1 (the one to save).
    void setanId(qint16 i_anId);
    void setanTitle(const QString& i_anTitle);
    void setanAnnouncement(const QString& i_anAnnouncement);

    // Every announcement when i_anId is 0, else that one.
    void setDataAnnouncement(qint16 i_anId);
    // 0 when entry 1 was saved, else the error code (nothing written).
    qint16 saveDataAnnouncement();
    void doRemoveAnnouncement(qint16 i_anId);
    static QString getErrMsg(qint16 errNum);

private:
    struct Entry {
        qint16 id = 0;
        QString title;
        QString text;
        QString date;
    };

    qint16 doCheckAnnouncement();
    bool isTitleExist();
    void doSaveAnnouncement();
    qint16 getNewAnnouncementId();
    void setFacultyFlag();
    Entry& single();
    static QString table();

    qint16 m_anCnt = 0;
    QVector<Entry> m_entries;
};
