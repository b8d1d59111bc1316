// Helpers of the main-profile and settings tests: views of a session's
// variables and alias lists as plain containers, and a scratch
// installation with its profile folder.
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/aliases.h"
#include "core/lists.h"
#include "core/session.h"
#include "core/variables.h"
#include "shell/main_profile.h"
#include "shell/shared_block.h"
#include "support/test_files.h"

// Every persistent variable with a value: what the profile writer saves.
inline std::map<std::string, std::string> PersistentValues(Session* session)
{
    std::map<std::string, std::string> vars;
    for (VarNode* node = VarIterFirst(session); node != nullptr; node = VarIterNext(session)) {
        if (node->persist && node->value != nullptr && node->value[0] != '\0')
            vars[node->name] = node->value;
    }
    return vars;
}

inline bool IsPersistent(Session* session, const char* name)
{
    VarNode* node = VarFindOrCreate(session, name);
    return node != nullptr && node->persist != 0;
}

// "verb|replacement" of each node, in list order.
inline std::vector<std::string> AliasTexts(SList* list)
{
    std::vector<std::string> texts;
    for (SListNode* n = list->first; n != nullptr; n = n->next) {
        auto* alias = reinterpret_cast<AliasNode*>(n);
        texts.push_back(std::string(alias->verb.c_str()) + "|" + alias->replacement.c_str());
    }
    return texts;
}

// A scratch install directory with its PROFILES folder.
class ScratchInstall {
public:
    ScratchInstall() : folder_(dir_.MakeDir("PROFILES")) {}

    const std::string& installDir() const { return dir_.path(); }
    const std::string& folder() const { return folder_; }
    std::string profilePath() const { return folder_ + "\\RYXGUI.PRF"; }
    void WriteProfile(const std::string& bytes) const { dir_.Write("PROFILES\\RYXGUI.PRF", bytes); }
    std::string ReadProfile() const { return ReadFileBytes(profilePath()); }

    int Read(Session* session, MainProfileReadLists* lists = nullptr) const
    {
        return ProfileRead(session, installDir().c_str(), folder_.c_str(), lists);
    }
    int Write(Session* session, const MainProfileWriteLists* lists = nullptr) const
    {
        return ProfileWrite(session, folder_.c_str(), lists);
    }

private:
    ScratchDir dir_;
    std::string folder_;
};

// A shared block of its own whose install directory is a scratch
// installation, with sessions registered in it as separate starts of the
// program would be. Lives inside one test: it takes the sessions out of the
// block again before they are freed.
class ProfileSharedBlock {
public:
    ProfileSharedBlock(const SharedProgram* program, const char* mappingName, const std::string& installDir)
        : shared_(SharedBlockOpen(program, nullptr, mappingName))
    {
        if (shared_ != nullptr && shared_->tail != nullptr)
            snprintf(shared_->tail->installDir, sizeof shared_->tail->installDir, "%s", installDir.c_str());
    }
    ~ProfileSharedBlock()
    {
        for (const auto& [session, number] : registered_) {
            SessSetSharedBlock(session, nullptr);
            SharedUnregisterNumber(shared_, number);
        }
        if (shared_ != nullptr)
            SharedBlockRelease(shared_);
    }
    ProfileSharedBlock(const ProfileSharedBlock&) = delete;
    ProfileSharedBlock& operator=(const ProfileSharedBlock&) = delete;

    SharedSessionBlock* get() const { return shared_; }
    void Register(Session* session)
    {
        registered_.emplace_back(session, SharedRegisterIn(shared_, session));
        SessSetSharedBlock(session, shared_);
    }
    // The ring's texts, oldest first.
    std::vector<std::string> Ring() const
    {
        const char* texts[SHARED_RETRIEVE_SLOTS] = {};
        int32_t count = SharedRetrieveOldestFirst(shared_, texts);
        return std::vector<std::string>(texts, texts + count);
    }

private:
    SharedSessionBlock* shared_;
    std::vector<std::pair<Session*, int32_t>> registered_;
};

// The lines of a file written in text mode, without their CR LF.
inline std::vector<std::string> ProfileLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}
