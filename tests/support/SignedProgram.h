#pragma once
// A program's certificate table (data directory 4), as a signing tool
// leaves it, for tests of what is done with signed programs.

#include "platform/ByteReader.h"

#include <cstdint>

namespace tavrin::testpages {

// pe with a certificate table appended at its end (8-byte aligned, as
// Authenticode places it) and named by data directory 4.
Bytes WithCertificateTable(Bytes pe);

// The size data directory 4 gives: 0 for a program that is not signed.
uint32_t CertificateTableSize(const Bytes& pe);

}  // namespace tavrin::testpages
