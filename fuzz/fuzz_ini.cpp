// The configuration file reader and writer: any bytes as an .ini file, read
// by key, then a key written in place and the file saved and read back.

#include "platform/IniFile.h"

#include "QuietQt.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace tavrin;

namespace {

std::string ScratchPath(const char* what) { return "/tmp/tavrin-fuzz-ini-" + std::to_string(getpid()) + "-" + what; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SilenceQtMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = ScratchPath("in.ini");
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    IniFile ini(path);
    ini.ReadInteger("IconView", "ViewMode", 1);
    ini.ReadBool("IconShell", "IsRegICL", false);
    const std::string name = ini.ReadString("Recent", "FileName0", "");
    ini.WriteString("Recent", "FileName0", name + "x");
    ini.WriteInteger("PlugIn_Jpeg_SavePara", "Quality", 75);
    ini.UpdateFile();
    IniFile again(path);
    if (again.ReadInteger("PlugIn_Jpeg_SavePara", "Quality", 0) != 75) __builtin_trap();
    std::remove(path.c_str());
    return 0;
}
