// The desktop's opener in the browser: what the game asks xdg-open to show (a store or
// privacy page) opens in a new tab. Only web addresses open; any other program is refused.
#include <spawn.h>

#include <cerrno>
#include <cstring>

extern "C" void ragshot_web_open_url(const char* url);

extern "C" int posix_spawnp(pid_t* pid, const char* file, const posix_spawn_file_actions_t*,
                            const posix_spawnattr_t*, char* const argv[], char* const[]) {
  if (!file || std::strcmp(file, "xdg-open") != 0 || !argv || !argv[0] || !argv[1]) return ENOSYS;
  const char* url = argv[1];
  if (std::strncmp(url, "https://", 8) != 0 && std::strncmp(url, "http://", 7) != 0) return EINVAL;
  ragshot_web_open_url(url);
  if (pid) *pid = 0;
  return 0;
}
