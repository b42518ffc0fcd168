// with-virtual-display <command> [<argument>...]: runs the command with DISPLAY on a virtual X
// server of its own, for a program that makes windows where no person sees them (a Windows
// program under wine). Exits with the command's status.

#include "VirtualDisplay.h"

#include <cstdio>
#include <exception>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv)
{
  if (argc < 2)
  {
    std::fprintf(stderr, "usage: %s <command> [<argument>...]\n", argv[0]);
    return 2;
  }
  try
  {
    xtest::VirtualDisplay display;
    const pid_t child = fork();
    if (child == 0)
    {
      execvp(argv[1], argv + 1);
      _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
      return 1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
  }
  catch (const std::exception& e)
  {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
