#include "SignedProgram.h"

#include <stdexcept>

namespace tavrin::testpages {

namespace {

uint32_t Read(const Bytes& bytes, size_t at, int size) {
    if (at + static_cast<size_t>(size) > bytes.size()) throw std::runtime_error("not a PE file");
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | bytes[at + static_cast<size_t>(i)];
    return value;
}

void Write32(Bytes& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

// Where data directory 4 lies: after the PE signature, the file header and
// the optional header's fields, whose length the magic number gives.
size_t CertificateDirectory(const Bytes& pe) {
    const size_t optional = Read(pe, 0x3C, 4) + 4 + 20;
    const size_t directories = optional + (Read(pe, optional, 2) == 0x20B ? 112 : 96);
    if (Read(pe, directories - 4, 4) < 5) throw std::runtime_error("no certificate directory");
    return directories + 4 * 8;
}

}  // namespace

Bytes WithCertificateTable(Bytes pe) {
    const size_t directory = CertificateDirectory(pe);
    pe.resize((pe.size() + 7) / 8 * 8, 0);
    const uint32_t at = static_cast<uint32_t>(pe.size());
    // WIN_CERTIFICATE: length, revision 2.0, type PKCS#7; a stand-in body.
    const Bytes certificate = {24, 0, 0, 0, 0x00, 0x02, 0x02, 0x00, 0x30, 0x82, 1,  2,
                               3,  4, 5, 6, 7,    8,    9,    10,   11,   12,   13, 14};
    pe.insert(pe.end(), certificate.begin(), certificate.end());
    Write32(pe, directory, at);
    Write32(pe, directory + 4, static_cast<uint32_t>(certificate.size()));
    return pe;
}

uint32_t CertificateTableSize(const Bytes& pe) { return Read(pe, CertificateDirectory(pe) + 4, 4); }

}  // namespace tavrin::testpages
