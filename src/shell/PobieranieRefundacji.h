#pragma once

#include "platform/HttpClient.h"

#include <QString>

// Downloads the reimbursed-drug list after asking, retrying while the user
// wants. The file on disk is replaced only by a complete download. True when
// a new file was stored.
bool PobierzListeRefundacji(const QString& adres, const QString& sciezka, HttpClient& klient);
