#pragma once

#include "platform/HttpClient.h"

#include <QString>

#include <functional>

// Downloads the reimbursed-drug list after asking, retrying while the user
// wants. The file on disk is replaced only by a complete download. True when
// a new file was stored. poZgodzie runs once the user has agreed, before the
// first request (the window shows its progress bar there).
bool PobierzListeRefundacji(const QString& adres, const QString& sciezka, HttpClient& klient,
                            const std::function<void()>& poZgodzie = {});
