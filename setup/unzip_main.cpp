// The unzip program the installer starts for every archive it unpacks:
//     pkzip25.exe -extract -overwrite NAME
// extracts the archive NAME (".zip" added when it has no extension) into the
// current folder, overwriting files of the same names. Exit status 0 when
// every entry was extracted and checked, 1 for a wrong command line, 2 when
// the archive or one of its entries is bad.
#include <cstdio>
#include <cstring>
#include <string>

#include "setup/zip_extract.h"

int main(int argc, char** argv)
{
    const char* name = nullptr;
    bool extract = false;
    bool overwrite = false;
    bool wrong = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-extract") == 0)
            extract = true;
        else if (std::strcmp(argv[i], "-overwrite") == 0)
            overwrite = true;
        else if (argv[i][0] != '-' && name == nullptr)
            name = argv[i];
        else
            wrong = true;
    }
    if (wrong || !extract || !overwrite || name == nullptr) {
        std::printf("Usage: pkzip25 -extract -overwrite ARCHIVE\n"
                    "Extracts ARCHIVE (.zip added when it has no extension) into the current folder.\n");
        return 1;
    }
    std::string archive = ryx::setup::ZipArchiveName(name);
    ryx::setup::ZipExtractReport report = ryx::setup::ZipExtractAll(archive, ".");
    if (!report.ok) {
        std::printf("pkzip25: %s: %s\n", archive.c_str(), report.message.c_str());
        return 2;
    }
    return 0;
}
