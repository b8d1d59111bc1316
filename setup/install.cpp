/*
 * Runs the installation as a chain of steps that share the Installer's fields: the chosen option,
 * the install folder, the work folder and the open list of made paths. A step returns 0 to let the
 * next one run, and the first other value stops the chain. The master archive is unpacked into the
 * work folder, and the part archives found there are unpacked into the folder tree. The list is
 * written inside the work folder, so it has to be closed and copied out before that folder is
 * deleted. A failure after the install folder has been accepted leads to an undo built from the
 * same fields.
 */
#include "setup/install.h"

#include <windows.h>

#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "setup/interface_options.h"
#include "setup/setup_paths.h"
#include "setup/shell_folders.h"
#include "setup/uninstall.h"
#include "setup/unzip_runner.h"

namespace ryx::setup {

namespace {

constexpr int kFailed = -1;

// The folder tree below the install folder, in the order it is made.
struct TreeFolder {
    std::string_view path;
    bool menusOnly;
};
// Here too templates comes before its subfolders. The order of the other rows is free.
constexpr TreeFolder kInstallTree[] = {
    {"bin", false},          {"dialogs", false},       {"help", false},           {"macros", false},
    {"menus", true},         {"profiles", false},      {"templates", false},      {"templates\\c", false},
    {"templates\\cbl", false}, {"templates\\cob", false}, {"templates\\cpp", false}, {"templates\\htm", false},
    {"user", false},         {"templates\\java", false}, {"templates\\jcl", false}, {"templates\\pas", false},
    {"templates\\pl1", false}, {"templates\\pli", false},
};

// The part archives of the master archive and the folders they go into.
struct PartArchive {
    std::string_view folder;
    std::string_view part;
    bool menusOnly;
};
// Each folder named here is also in kInstallTree with the same menus flag. InstallUnpackPart
// depends on that, for it enters the folder and does not create it. The part name lacks its
// ".zip": templates\c is filled from tpl_c.zip.
constexpr PartArchive kPartArchives[] = {
    {"bin", "bin", false},         {"dialogs", "dialogs", false}, {"help", "help", false},
    {"macros", "macros", false},   {"menus", "menus", true},      {"profiles", "profiles", false},
    {"templates\\c", "tpl_c", false},
};

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

class Installer {
public:
    Installer(Console& console, std::string distFolder) : console_(console), dist_(std::move(distFolder)) {}

    int Run()
    {
        int result = Steps();
        // With the input at its end there is nobody to press ENTER, so the closing prompt is left
        // out. The inner code -2 becomes the ordinary -1 and does not leave this class.
        if (result == kEndOfInput)
            return kFailed;
        console_.Print("\nPress ENTER to exit\n");
        std::string ignored;
        console_.ReadAnswer(ignored);
        return result;
    }

private:
    // Kept apart from kFailed because it must not start an undo. Questions are asked only before
    // the install folder is touched or after the install is complete, so stopping at one leaves
    // nothing half made.
    static constexpr int kEndOfInput = -2;

    int Steps()
    {
        console_.Clear();
        console_.Print("\n*** Installing RYX/Quillframe 4.0 ***\n");
        console_.Print("\nIf you have not reviewed README.TXT, stop now and review it.\n");
        console_.Print("Otherwise press ENTER to continue.\n");
        std::string answer;
        if (!Ask(answer))
            return kEndOfInput;
        // From here on step carries the state of the chain: while it is 0 the next step runs, and
        // any other value falls through to the undo test at the end.
        int step = ChooseOption();
        if (step == 0)
            step = ChooseFolder();
        if (step == 0)
            step = PrepareFolder();
        if (step == 0)
            step = OpenWorkFolder();
        if (step == 0)
            step = MakeTree();
        if (step == 0)
            step = UnpackMaster();
        for (const PartArchive& part : kPartArchives) {
            if (step != 0)
                break;
            // A menus part that the option does not have is passed over with step still 0, so the
            // loop goes on to the next part.
            if (!part.menusOnly || option_->hasMenus)
                step = InstallUnpackPart(console_, dist_, work_, dir_, std::string(part.folder), std::string(part.part));
        }
        if (step == 0)
            step = MakeShortcuts();
        if (step == 0)
            step = Finish();
        // Refusing to create the folder, or naming something that is not a directory, also gives
        // kFailed, but prepared_ is still false then and nothing on the disk is touched.
        if (step == kFailed && prepared_)
            Undo();
        return step;
    }

    // After a failure: removes what this install made (the work folder,
    // the tree and its files, the shortcuts, the levels of the path it
    // created), so that a retry finds the folder as it was. The folder held
    // nothing but an uninstall's leftovers before; the kept profiles stay.
    void Undo()
    {
        // The list file lies in the work folder, and Windows does not delete a file that fopen
        // still holds open, so it is closed before the folder is emptied.
        list_.reset();
        if (!work_.empty())
            RemoveWorkFolder();
        // Out of the tree and the levels made for it, so they can go.
        SetCurrentDirectoryA(FullPath(FolderOf(firstCreated_.empty() ? dir_ : firstCreated_)).c_str());
        // These paths lie outside the install folder, so removing its tree does not reach them.
        // The Start Menu entry is a folder and the desktop entry a file, hence the two ways of
        // removal.
        for (const std::string& path : made_) {
            if (IsDirectory(path))
                UninstallRemoveTree(console_, path);
            else
                DeleteOneFile(path);
        }
        UninstallRemoveTree(console_, dir_);
        if (firstCreated_.empty()) {
            // No level was created, so the install folder was there before; it is put back in case
            // the removal above took it along.
            MakeFolder(dir_);
        } else {
            // Climbs from the deepest level towards the highest one this install created.
            // RemoveDirectoryA removes only empty folders, so a level that holds anything else
            // ends the climb; a level already gone is passed over.
            for (std::string level = dir_; IsInsideFolder(level, firstCreated_); level = FolderOf(level))
                if (PathExists(level) && !RemoveDirectoryA(level.c_str()))
                    break;
        }
        // The message rests on what is in the folder now, not on the results of the single
        // deletions. It is the same test that ChooseFolder applies, so "Removed" means a retry
        // will not be refused for files found there.
        if (FolderHoldsFiles(dir_, JoinPath(dist_, "uninstall.exe")))
            console_.Print("\nUnable to remove all this install made in '%s'\n", dir_.c_str());
        else
            console_.Print("\nRemoved what this install had made in '%s'\n", dir_.c_str());
    }

    // Reads an answer; at the end of the input says so, for the caller ends.
    bool Ask(std::string& answer)
    {
        if (console_.ReadAnswer(answer))
            return true;
        console_.Print("\nEnd of input: install ended, nothing more was done.\n");
        return false;
    }

    int ChooseOption()
    {
        bool hasGui = PathExists(JoinPath(dist_, "ryxgui.zip"));
        bool has3270 = PathExists(JoinPath(dist_, "ryx3270.zip"));
        if (!hasGui && !has3270) {
            console_.Print("\nNo master archive (ryxgui.zip or ryx3270.zip) in '%s': nothing to install.\n",
                           dist_.c_str());
            return kFailed;
        }
        // Both missing has been ruled out, so unequal flags mean exactly one archive is there and
        // the option follows without a question.
        if (hasGui != has3270) {
            option_ = FindInterfaceOption(hasGui ? "GUI" : "3270");
            return 0;
        }
        for (;;) {
            console_.Print("\nEnter interface option, 'GUI' or '3270': ");
            std::string answer;
            if (!Ask(answer))
                return kEndOfInput;
            // Only these three spellings pass; "Gui" is asked again. Upper then turns "gui" into
            // the form the lookup is given elsewhere and leaves "3270" as it is.
            if (answer == "gui" || answer == "GUI" || answer == "3270") {
                option_ = FindInterfaceOption(Upper(answer));
                return 0;
            }
            console_.Print("\n'%s' is not a valid interface option", answer.c_str());
        }
    }

    // Reads option_, so ChooseOption must have succeeded before this is called.
    std::string DefaultFolder() const { return std::string(kDefaultInstallBase) + "-" + std::string(option_->name); }

    int ChooseFolder()
    {
        dir_ = DefaultFolder();
        for (;;) {
            console_.Print("\nInstalling %s Interface Option in '%s'\n", std::string(option_->name).c_str(), dir_.c_str());
            console_.Print("\nPress ENTER to confirm install directory or supply new path:\n\n");
            std::string answer;
            if (!Ask(answer))
                return kEndOfInput;
            // The candidate is taken before dir_ is reset on the next line. After a refusal the
            // next round therefore offers the default folder again, not the refused path.
            std::string candidate = answer.empty() ? dir_ : answer;
            dir_ = DefaultFolder();
            if (!HasDrivePathForm(candidate)) {
                console_.Print("\n\n    %s\n\nis not a valid path, correct form is:    drive:\\...\n", candidate.c_str());
                continue;
            }
            // The uninstaller removes the whole install folder: a drive root
            // or a folder that already holds files would take the user's
            // own files with it.
            if (IsDriveRoot(candidate)) {
                console_.Print("\n\n    %s\n\nis a drive root; install into a folder below it.\n", candidate.c_str());
                continue;
            }
            if (IsDirectory(candidate) && FolderHoldsFiles(candidate, JoinPath(dist_, "uninstall.exe"))) {
                console_.Print("\n\n    %s\n\nalready holds files; install into a new or empty folder.\n",
                               candidate.c_str());
                continue;
            }
            // This is the form that the list, the undo and the comparison with the default folder
            // work from.
            dir_ = FullPath(candidate);
            return 0;
        }
    }

    int PrepareFolder()
    {
        if (!PathExists(dir_)) {
            console_.Print("\nInstall directory does not exist, create it? (Y or N) ");
            std::string answer;
            if (!Ask(answer))
                return kEndOfInput;
            if (answer != "Y" && answer != "y")
                return kFailed;
            // Has to be found before MakePathLevels runs, for afterwards no level would be missing
            // and the undo could not tell which ones are new.
            firstCreated_ = FirstMissingLevel(dir_);
            // Set before the first level is made, so that a path created only halfway is undone as
            // well.
            prepared_ = true;
            std::string failed = MakePathLevels(dir_);
            if (!failed.empty()) {
                console_.Print("\nUnable to create install path element %s\n", failed.c_str());
                return kFailed;
            }
            return 0;
        }
        if (!IsDirectory(dir_)) {
            console_.Print("\n'%s' is not a directory\n", dir_.c_str());
            return kFailed;
        }
        prepared_ = true;
        return 0;
    }

    // The highest level of a drive path that does not exist yet, or "".
    static std::string FirstMissingLevel(const std::string& path)
    {
        // Starts behind "C:\" and tests each prefix that ends at a backslash or at the end of the
        // path. For C:\A\B these are C:\A at 4 and C:\A\B at 6; the end is included because the
        // last level has no backslash after it.
        for (size_t at = 3; at <= path.size(); ++at) {
            if (at != path.size() && path[at] != '\\')
                continue;
            std::string level = path.substr(0, at);
            // A prefix ending in a backslash comes from a doubled or closing separator and names a
            // level that was already tested.
            if (level.back() != '\\' && !PathExists(level))
                return level;
        }
        return {};
    }

    // A work folder of our own, never one that was there before: all of it
    // is deleted at the end.
    int OpenWorkFolder()
    {
        work_ = JoinPath(dir_, "temp");
        // Tries temp, then temp2 up to temp99, and stops at the first name that is free.
        for (int n = 2; PathExists(work_) && n < 100; ++n)
            work_ = JoinPath(dir_, "temp" + std::to_string(n));
        // The loop can also end with every name taken, so existence is tested again.
        // CreateDirectoryA itself fails on an existing folder, so one that appears in between is
        // not adopted.
        if (PathExists(work_) || !CreateDirectoryA(work_.c_str(), nullptr)) {
            console_.Print("\nUnable to create work directory '%s'\n", work_.c_str());
            return kFailed;
        }
        std::string listPath = JoinPath(work_, "uninstall.txt");
        // One path a line, each ending in a line feed alone.
        list_.reset(std::fopen(listPath.c_str(), "wb"));
        if (!list_) {
            console_.Print("\nUnable to open uninstall file '%s'\n", listPath.c_str());
            return kFailed;
        }
        // The install folder becomes the first line of the list.
        AddToList(dir_);
        return 0;
    }

    // Works only while list_ is open, from OpenWorkFolder until Finish. The install folder goes
    // into the list but not into made_, because Undo removes it by a separate path.
    void AddToList(const std::string& path)
    {
        std::fprintf(list_.get(), "%s\n", path.c_str());
        if (!SamePath(path, dir_))
            made_.push_back(path);
    }

    int MakeTree()
    {
        for (const TreeFolder& folder : kInstallTree) {
            if (folder.menusOnly && !option_->hasMenus)
                continue;
            std::string path = JoinPath(dir_, folder.path);
            if (!MakeFolder(path)) {
                console_.Print("\nUnable to create directory '%s'\n", path.c_str());
                return kFailed;
            }
        }
        return 0;
    }

    int UnpackMaster()
    {
        console_.Print("Copying master ZIP file.\n");
        std::string master(option_->masterArchive);
        std::string from = JoinPath(dist_, master);
        std::string copy = JoinPath(work_, master);
        if (!CopyOneFile(from, copy)) {
            console_.Print("\nUnable to copy '%s' to '%s'\n", from.c_str(), copy.c_str());
            return kFailed;
        }
        // The process now stands inside the work folder, which cannot be removed until the current
        // directory is moved elsewhere; RemoveWorkFolder does that.
        if (!SetCurrentDirectoryA(work_.c_str())) {
            console_.Print("\nUnable to log to directory '%s'\n", work_.c_str());
            return kFailed;
        }
        if (!RunUnzip(dist_, master, work_)) {
            console_.Print("\nUnable to unpack '%s'\n", copy.c_str());
            return kFailed;
        }
        // The master copy is needed only for unpacking. Unlike an old shortcut, a copy that cannot
        // be deleted ends the install.
        if (!DeleteOneFile(copy)) {
            console_.Print("\nUnable to delete '%s'.\n", copy.c_str());
            return kFailed;
        }
        return 0;
    }

    // Copies a shipped shortcut; a copy that fails is said, the install
    // goes on (the program is installed, only its shortcut is missing).
    void CopyShortcut(std::string_view name, const std::string& folder)
    {
        std::string from = JoinPath(dist_, name);
        std::string to = JoinPath(folder, name);
        if (!CopyOneFile(from, to))
            console_.Print("\nUnable to copy '%s' to '%s': no shortcut made there\n", from.c_str(), to.c_str());
    }

    int MakeShortcuts()
    {
        startBase_ = FirstExistingFolder(StartMenuBases());
        if (startBase_.empty()) {
            console_.Print("\nNo Start Menu folder found: no Start Menu entries made.\n");
        } else {
            // The two strings are put together as they are, without JoinPath, so a separator
            // between them has to be part of one of them.
            startFolder_ = startBase_ + std::string(option_->startMenuFolder);
            if (MakeFolder(startFolder_)) {
                // Listed for a folder of the user's choice too, even though no shortcuts are
                // copied into it then; the manual instructions name it as the place for them.
                AddToList(startFolder_);
            } else {
                console_.Print("\nUnable to create Start Menu folder '%s': no Start Menu entries made.\n",
                               startFolder_.c_str());
                // An empty startBase_ is the sign for "no Start Menu entries". The copying below
                // and ManualInstructions both go by it.
                startBase_.clear();
            }
        }
        // Compared without regard to case, so typing the default path in small letters still
        // counts as the default. Shipped shortcuts are copied unchanged and only for that folder;
        // for others Finish prints instructions for making them by hand.
        isDefault_ = Upper(dir_) == Upper(DefaultFolder());
        if (!isDefault_)
            return 0;
        std::string shortcut(option_->shortcutFile);
        if (!startBase_.empty()) {
            CopyShortcut(shortcut, startFolder_);
            // The result is ignored, since there may be no older shortcut to delete.
            DeleteOneFile(JoinPath(startFolder_, option_->olderShortcut));
            CopyShortcut(option_->uninstallShortcut, startFolder_);
        }
        std::string desktop = FirstExistingFolder(DesktopFolders());
        if (desktop.empty()) {
            console_.Print("\nNo desktop folder found: no desktop shortcut made.\n");
            return 0;
        }
        DeleteOneFile(JoinPath(desktop, option_->olderShortcut));
        std::string onDesktop = JoinPath(desktop, shortcut);
        CopyShortcut(shortcut, desktop);
        // CopyShortcut returns nothing, so the file's presence decides whether it is listed.
        if (PathExists(onDesktop))
            AddToList(onDesktop);
        return 0;
    }

    // Deletes the work folder: it is ours alone, made fresh above.
    void RemoveWorkFolder()
    {
        WIN32_FIND_DATAA entry;
        HANDLE find = FindFirstFileA(JoinPath(work_, "*").c_str(), &entry);
        // A failed search gives INVALID_HANDLE_VALUE, which must not be passed to FindNextFileA or
        // FindClose. On success the first entry is already filled in, hence the do loop.
        if (find != INVALID_HANDLE_VALUE) {
            do {
                // Directories are skipped, which also covers "." and "..".
                if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
                    DeleteOneFile(JoinPath(work_, entry.cFileName));
            } while (FindNextFileA(find, &entry));
            FindClose(find);
        }
        // Windows does not remove a folder that is a process's current directory, so the process
        // moves to the install folder first.
        SetCurrentDirectoryA(dir_.c_str());
        RemoveDirectoryA(work_.c_str());
    }

    int Finish()
    {
        // Closing writes out the buffered lines; copied while still open, the list could lack its
        // last paths.
        list_.reset();
        const std::pair<std::string, std::string> copies[] = {
            {JoinPath(work_, "uninstall.txt"), JoinPath(dir_, "uninstall.txt")},
            {JoinPath(dist_, "uninstall.exe"), JoinPath(dir_, "uninstall.exe")},
        };
        for (const auto& [from, to] : copies) {
            if (!CopyOneFile(from, to)) {
                console_.Print("\nUnable to copy '%s' to '%s'\n", from.c_str(), to.c_str());
                return kFailed;
            }
        }
        // Comes after the copies because the list's source lies in this folder. A failed copy
        // returns earlier and leaves the cleaning to Undo.
        RemoveWorkFolder();
        // No clearing here: what was said above (a shortcut not made) stays
        // readable above the last line.
        std::string name(option_->name);
        console_.Print("\n*** RYX/Quillframe 4.0, %s Interface Option install complete ***\n", name.c_str());
        if (isDefault_)
            return 0;
        return ManualInstructions();
    }

    int ManualInstructions()
    {
        std::string program(option_->programFile);
        std::string manual(option_->manualShortcut);
        console_.Print("\n----- Instructions for manual creation of Desktop Shortcut -----\n\n");
        console_.Print("1) Use Explorer to create shortcut for:\n       %s\\bin\\%s\n\n", dir_.c_str(), program.c_str());
        console_.Print("2) Drag the shortcut to the desktop.\n\n");
        console_.Print("3) Rename the shortcut to:  %s\n\n", manual.c_str());
        console_.Print("4) Consult your PC or Network Administrator if you have any problems\n"
                       "   completing the above steps.\n");
        // Without a Start Menu folder the second page would have no place to name, so the
        // instructions end here as a success.
        if (startBase_.empty())
            return 0;
        console_.Print("\n5) Press ENTER to continue after the above steps have been completed.\n");
        std::string answer;
        // The install is complete by now, and the end of the input only leaves out the second
        // page; kEndOfInput keeps the finished files from being undone.
        if (!Ask(answer))
            return kEndOfInput;
        console_.Clear();
        std::string manualUninstall(option_->manualUninstall);
        console_.Print("\n----- Instructions for manual creation of Start Menu entries -----\n\n");
        console_.Print("1) Create a shortcut for:\n       %s\\bin\\%s\n\n", dir_.c_str(), program.c_str());
        console_.Print("2) Put the shortcut into:\n       %s\n\n", startFolder_.c_str());
        console_.Print("3) Rename the shortcut to:  %s\n\n", manual.c_str());
        console_.Print("4) Create a shortcut for:\n       %s\\uninstall.exe\n\n", dir_.c_str());
        console_.Print("5) Put the shortcut into:\n       %s\n\n", startFolder_.c_str());
        console_.Print("6) Rename the shortcut to:  %s\n\n", manualUninstall.c_str());
        console_.Print("7) Consult your PC or Network Administrator if you have any problems\n"
                       "   completing the above steps.\n");
        return 0;
    }

    Console& console_;
    std::string dist_;
    // Null until ChooseOption sets it; the later steps use it without a test, which the order in
    // Steps makes possible.
    const InterfaceOption* option_ = nullptr;
    std::string dir_;
    std::string work_;
    // Open from OpenWorkFolder until Finish or Undo resets it.
    std::unique_ptr<std::FILE, FileCloser> list_;
    std::string startBase_;
    std::string startFolder_;
    bool isDefault_ = false;
    bool prepared_ = false;           // the install folder is there: a failure undoes
    std::string firstCreated_;        // the highest path level this install created
    std::vector<std::string> made_;   // Start Menu folder and shortcut made
};

}  // namespace

int InstallUnpackPart(Console& console, const std::string& distFolder, const std::string& workFolder,
                      const std::string& installDir, const std::string& folder, const std::string& part)
{
    console.Print("\nInstalling %s files\n", Upper(folder).c_str());
    std::string target = JoinPath(installDir, folder);
    // Each part moves the current directory on, so after the last one it is inside the tree until
    // RemoveWorkFolder or Undo changes it.
    if (!SetCurrentDirectoryA(target.c_str())) {
        console.Print("\nUnable to log to directory '%s'\n", target.c_str());
        return kFailed;
    }
    std::string from = JoinPath(workFolder, part + ".zip");
    std::string copy = JoinPath(target, part + ".zip");
    if (!CopyOneFile(from, copy)) {
        console.Print("\nUnable to copy '%s' to '%s'\n", from.c_str(), copy.c_str());
        return kFailed;
    }
    // The result is held back while the copy is deleted, so a failed unpacking does not leave its
    // archive in the tree. If both fail, only the deletion is reported.
    bool unpacked = RunUnzip(distFolder, part, target);
    if (!DeleteOneFile(copy)) {
        console.Print("\nUnable to delete '%s'", copy.c_str());
        return kFailed;
    }
    if (!unpacked) {
        console.Print("\nUnable to unpack '%s'\n", copy.c_str());
        return kFailed;
    }
    return 0;
}

// The Installer lives for a single run, so each call starts with empty paths and no option chosen.
int InstallMain(Console& console, const std::string& distFolder)
{
    return Installer(console, distFolder).Run();
}

}  // namespace ryx::setup
