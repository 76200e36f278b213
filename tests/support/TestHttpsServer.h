#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSslServer>

class QSslSocket;

// An HTTPS/1.1 server on 127.0.0.1 for the SOAP clients under test, with the
// certificate it is given. It runs in the test's own thread: the blocking
// clients keep the event loop turning, so it answers while they wait. Every
// request is recorded whole, head and body, as it came.
class TestHttpsServer : public QObject
{
    Q_OBJECT

public:
    struct Answer {
        int status = 200;
        QByteArray body;
        int delayMs = 0; // wait this long before answering
        // After the body, bytes without end until the client goes; no length
        // is announced.
        bool endless = false;
    };

    struct Request {
        QByteArray method;
        QByteArray target;                            // path and query
        QList<QPair<QByteArray, QByteArray>> headers; // in order, as sent
        QByteArray body;
        // The value of a header (name compared without case); empty when absent.
        QByteArray header(const QByteArray& name) const;
    };

    TestHttpsServer(const QSslCertificate& certificate, const QSslKey& key);
    bool start();
    QString address() const; // "https://127.0.0.1:<port>"

    // Answers for a path with its query; a path with no answer gets 404.
    // Several answers for one path are used in turn, the last one again and
    // again.
    void answer(const QString& pathAndQuery, const Answer& answer);

    QList<Request> requests;
    int handshakesStarted = 0; // connections that began TLS, sent anything or not

private:
    void onConnection();
    void onReadyRead(QSslSocket* socket);
    void reply(QSslSocket* socket, const Request& request);

    QSslServer m_server;
    QHash<QString, QList<Answer>> m_answers;
    QHash<QSslSocket*, QByteArray> m_buffers;
};
