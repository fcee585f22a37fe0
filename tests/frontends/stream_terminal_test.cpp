// Scripted play's terminal as the programs around it see it: keys from a file or a pipe, the
// stream to stdout, and what is left of the input after a hand-over.
#include "frontends/stream_terminal.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace torvanex {
namespace {

// What is left to read on `fd`.
std::string rest_of(int fd) {
  std::string rest;
  char buffer[256];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
    rest.append(buffer, static_cast<size_t>(n));
  return rest;
}

// Keys given as a file or through a pipe; the output goes to a pipe as well.
class StreamInput : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    ASSERT_EQ(::pipe(output_), 0);
    if (GetParam()) {
      std::FILE* file = std::tmpfile();
      ASSERT_NE(file, nullptr);
      std::fputs("Yes\r", file);
      std::fflush(file);
      input_ = ::dup(fileno(file));
      std::fclose(file);
      ::lseek(input_, 0, SEEK_SET);
    } else {
      int keys[2];
      ASSERT_EQ(::pipe(keys), 0);
      ASSERT_EQ(::write(keys[1], "Yes\r", 4), 4);
      ::close(keys[1]);
      input_ = keys[0];
    }
  }
  void TearDown() override {
    for (int fd : {input_, output_[0], output_[1]})
      if (fd >= 0) ::close(fd);
  }

  int input_ = -1;
  int output_[2] = {-1, -1};
};

TEST_P(StreamInput, EachByteIsOneKeyAndTheRestIsLeftForTheNextProgram) {
  StreamTerminal terminal(input_, output_[1]);
  terminal.write("Load? ");
  EXPECT_EQ(terminal.poll_key(), 'Y');
  EXPECT_EQ(terminal.wait_key(), 'e');
  terminal.release();  // the hand-over
  EXPECT_EQ(rest_of(input_), "s\r");
  ::close(output_[1]);
  output_[1] = -1;
  EXPECT_EQ(rest_of(output_[0]), "Load? ");
}

TEST_P(StreamInput, TheInputEndingStopsTheGame) {
  StreamTerminal terminal(input_, output_[1]);
  for (char key : std::string("Yes\r")) EXPECT_EQ(terminal.poll_key(), key);
  EXPECT_THROW(terminal.poll_key(), Stop);
}

INSTANTIATE_TEST_SUITE_P(FileOrPipe, StreamInput, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "File" : "Pipe";
                         });

}  // namespace
}  // namespace torvanex
