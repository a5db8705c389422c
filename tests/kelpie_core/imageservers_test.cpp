#include <gtest/gtest.h>

#include <string>

#include "inc/kimageservers.h"

namespace {

using kel::ImageServer;

std::string reasonOf(const char* address, ImageServer* server = nullptr) {
  ImageServer read;
  return kel::parseImageServer("", address, "", server ? *server : read).str();
}

TEST(ImageServers, AddressesSayHostPortProtocolAndFolder) {
  const struct {
    const char* typed;
    const char* host;
    int port;
    bool isHttps;
    const char* folder;
    const char* address;
  } cases[] = {
      {" images.example ", "images.example", 80, false, "", "http://images.example"},
      {"127.0.0.1:8080", "127.0.0.1", 8080, false, "", "http://127.0.0.1:8080"},
      {"host:443", "host", 443, true, "", "https://host"},
      {"HTTPS://host:8443/", "host", 8443, true, "", "https://host:8443"},
      {"http://host:80/a b//100% 影像/", "host", 80, false, "a b/100% 影像",
       "http://host/a b/100% 影像"},
  };
  for (const auto& one : cases) {
    ImageServer server;
    EXPECT_EQ(reasonOf(one.typed, &server), "") << one.typed;
    EXPECT_EQ(server.host.str(), one.host);
    EXPECT_EQ(server.port, one.port);
    EXPECT_EQ(server.isHttps, one.isHttps);
    EXPECT_EQ(server.folder.str(), one.folder);
    EXPECT_EQ(kel::addressOf(server).str(), one.address);
  }
}

TEST(ImageServers, AddressesThatLeadElsewhereAreRefused) {
  const char* refused[] = {"",
                           "file:///etc/passwd",
                           "ftp://host",
                           "host:0",
                           "host:65536",
                           "host:",
                           "host:80x",
                           "host:8 0",
                           "http://user:secret@host",
                           "http://",
                           "http://host/a/../b",
                           "http://host/a:b",
                           "ho st",
                           "host\\x",
                           "-host",
                           "host\n:80",
                           "http://host:443",
                           "http://[::1]:80"};
  for (const char* address : refused) EXPECT_NE(reasonOf(address), "") << address;
  EXPECT_EQ(reasonOf("http://user:secret@host").find("secret"), std::string::npos);
}

TEST(ImageServers, TheConfigurationsTextComesBack) {
  ImageServer first;
  ImageServer second;
  ASSERT_TRUE(
      kel::parseImageServer("正射 影像", "https://a:8443/x", "/ca/根.pem", first).isEmpty());
  ASSERT_TRUE(kel::parseImageServer("", "b", "", second).isEmpty());
  const auto read = kel::imageServersOf(kel::textOf({first, second}));
  ASSERT_EQ(read.size(), 2U);
  EXPECT_EQ(read[0].name.str(), "正射 影像");
  EXPECT_EQ(kel::addressOf(read[0]).str(), "https://a:8443/x");
  EXPECT_EQ(read[0].caFile.str(), "/ca/根.pem");
  EXPECT_EQ(read[1].name.str(), "b:80");
  EXPECT_EQ(read[1].caFile.str(), "");
  EXPECT_EQ(kel::imageServersOf("nonsense\x01\nb\tfile:///x\t\nname\thost\n").size(), 1U);
  EXPECT_TRUE(kel::imageServersOf("").empty());
}

}  // namespace
