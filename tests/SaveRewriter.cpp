// Rewrites a save file over and over until it is killed, for the kill test to compare two ways
// of writing the same bytes:
//   icefish_save_rewriter in-place FILE SOURCE   truncates FILE and writes SOURCE's bytes into it
//                                                in 4 KiB pieces, as a buffered stream would
//   icefish_save_rewriter store FOLDER SOURCE    writes them with the game's save store
// and, so that the kill test need not keep its own copy of the member list:
//   icefish_save_rewriter members                prints the save's member names in order

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/SaveMembers.h"
#include "core/SaveStore.h"
#include "engine/Files.h"

namespace {

void RewriteInPlace(const std::filesystem::path& file, std::string_view text) {
    constexpr std::size_t kPiece = 4096;
    for (;;) {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return;
        for (std::size_t done = 0; done < text.size();) {
            const std::size_t piece = std::min(kPiece, text.size() - done);
            const ssize_t wrote = ::write(fd, text.data() + done, piece);
            if (wrote <= 0) break;
            done += static_cast<std::size_t>(wrote);
        }
        ::close(fd);
    }
}

void RewriteWithStore(const std::filesystem::path& folder, std::string_view text) {
    icefish::SaveStore store(folder, {});
    while (store.WriteText(text)) {
    }
}

void PrintMembers() {
#define ICEFISH_PRINT_MEMBER(name, kind, length, range, newGame) std::puts(#name);
    ICEFISH_SAVE_MEMBERS(ICEFISH_PRINT_MEMBER)
#undef ICEFISH_PRINT_MEMBER
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "members") {
        PrintMembers();
        return 0;
    }
    const std::string mode = argc == 4 ? argv[1] : "";
    if (mode != "in-place" && mode != "store") {
        std::fprintf(stderr, "usage: %s in-place FILE SOURCE | store FOLDER SOURCE | members\n",
                     argv[0]);
        return 2;
    }
    const auto text = engine::ReadFile(argv[3]);
    if (!text) {
        std::fprintf(stderr, "cannot read %s\n", argv[3]);
        return 1;
    }
    if (mode == "in-place") {
        RewriteInPlace(argv[2], *text);
    } else {
        RewriteWithStore(argv[2], *text);
    }
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
}
