// The diagnostics report file of the receiver information dialog: its name, where it is
// proposed, its header, and writing it.
//
// The file is UTF-8 without a byte-order mark, lines ending in CR LF: "// Created by <long program
// name>, <version text>", "// <en-US long date> <en-US time>" (both "-" when the clock cannot be
// shown), an empty line, then the receiver's diagnostics (CZqvReceiverMate::DumpDiagnostics,
// secrets masked). The header is English whatever the language of the window.
//
// Thread safety: pure functions; SaveReceiverReport blocks its thread on the receiver.
#pragma once

#include <pellard/event.h>
#include <pellard/systime.h>
#include <pellard/ustring.h>

#include <memory>

#include "corvel/IReceiver.h"

namespace tessanlib::info {

// The receiver id as a file name with ".txt": characters that could leave the folder or that no
// file name holds ("/", "\", control characters, ":*?\"<>|") and every ".." become "_"; an id
// that is empty or blank gives "info".
pellard::ustring ReportFileName(std::wstring_view receiverId);
// The folder of the stored path (the last report) with the file name; the name alone without one.
pellard::ustring ProposedReportPath(std::wstring_view storedPath, std::wstring_view fileName);
// The two header lines and the empty line for the local time given.
pellard::ustring ReportHeader(const pellard::CSystemTime& localTime);

// Reads the diagnostics with a mate of its own whose cancel event is `cancel` and writes the
// report to path: the bytes go to a temporary file beside it, renamed over path only when all is
// written, so a cancel (1223) or any failure leaves no file and an existing one untouched.
// Errors leave as pellard::CStdException.
void SaveReceiverReport(const std::shared_ptr<corvel::IReceiver>& receiver, pellard::CEvent& cancel,
                        std::wstring_view path);

}  // namespace tessanlib::info
