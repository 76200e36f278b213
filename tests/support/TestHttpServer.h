#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTcpServer>

class QIODevice;

// Keeps writing bytes to the socket, a little ahead of the client, for as long
// as the socket lives.
void sendEndlessly(QIODevice* socket);

// A small HTTP/1.1 server on 127.0.0.1 for the clients under test. It runs in
// the test's own thread: the blocking clients keep the event loop turning, so
// it answers while they wait.
class TestHttpServer : public QObject
{
    Q_OBJECT

public:
    struct Answer {
        int status = 200;
        QByteArray body;
        // Close the connection after this many body bytes, though the header
        // promised the whole body (-1: send it all).
        qint64 cutAfter = -1;
        // After the body, bytes without end until the client goes; no length
        // is announced.
        bool endless = false;
        // Sends the body a byte at a time, one every trickleMs (0: at once):
        // data keeps coming, never fast enough to end.
        int trickleMs = 0;
    };

    TestHttpServer();
    bool start();
    QString address() const; // "http://127.0.0.1:<port>"

    // Answers for a path with its query ("/akt.php?akc=..."); a path with no
    // answer gets 404. Several answers for one path are used in turn, the last
    // one again and again.
    void answer(const QString& pathAndQuery, const Answer& answer);

    QStringList requests; // path and query of every request, in order

private:
    void onConnection();
    void onReadyRead(class QTcpSocket* socket);

    QTcpServer m_server;
    QHash<QString, QList<Answer>> m_answers;
    QHash<class QTcpSocket*, QByteArray> m_buffers;
};
