/*
 * Runs engine::Http against a local httplib server and checks both ends: the answer the callback
 * received and the journal of what reached the server. Most tests fill an HttpRequest and pass it
 * to SendAndWait, which sends it, pumps until nothing is pending and returns the recorded answer,
 * call count and progress. Tests about cancelling, engine lifetime and nested calls use Http
 * directly, because they must act between the send and the delivery. Http is reached through
 * static calls, so pending transfers and the file-scheme switch outlast a test unless the fixture
 * clears them.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "LocalHttpServer.h"
#include "TempDir.h"
#include "engine/core/Engine.h"
#include "engine/io/Http.h"
#include "engine/io/Log.h"
#include "engine/io/Paths.h"

namespace {

using engine::Http;
using engine::HttpRequest;
using engine::HttpResponse;

// Sends a request and pumps until its callback has run; fails the test if it never does.
struct Sent {
  HttpResponse response;
  // Counted rather than flagged, so that a second delivery of the same answer shows up as 2.
  int calls = 0;
  std::vector<double> progress;
  std::vector<engine::HttpProgress> sizes;
  // The thread that ran the callback, to compare with the one that pumps.
  std::thread::id thread;
};

// Both callbacks share ownership of the record, so one that runs after this function has given up
// waiting still writes to live memory. If the wait runs out, the record is returned with calls at
// 0 and the test is marked failed.
std::shared_ptr<Sent> SendAndWait(HttpRequest req, double seconds = 10) {
  auto sent = std::make_shared<Sent>();
  Http::Send(
      std::move(req),
      [sent](const HttpResponse& r) {
        sent->response = r;
        sent->calls++;
        sent->thread = std::this_thread::get_id();
      },
      [sent](const engine::HttpProgress& p) {
        sent->progress.push_back(p.fraction);
        sent->sizes.push_back(p);
      });
  // This holds for refused URLs as well: their error waits for a pump, so a caller never has its
  // callback run before Send has returned.
  EXPECT_EQ(sent->calls, 0) << "never called back inside Send";
  EXPECT_TRUE(Http::PumpUntilIdle(seconds));
  return sent;
}

class HttpTest : public ::testing::Test {
 protected:
  // Callbacks in these tests may refer to locals of a test body that has already ended. Cancelling
  // here keeps them from running during a later test's pump, and resetting the scheme switch keeps
  // file URLs refused by default.
  void TearDown() override {
    Http::CancelAll();
    Http::AllowFileScheme(false);
  }
  // gtest builds a new fixture object for each test, so the routes, journal and request count
  // start fresh.
  LocalHttpServer server;
};

TEST_F(HttpTest, GetSendsHeadersAndReturnsStatusBodyAndHeaders) {
  server.Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
    res.status = 201;
    res.set_header("X-Echo", req.get_header_value("X-Token"));
    res.set_content("hi there", "text/plain");
  });
  HttpRequest req;
  req.url = server.Url("/hello");
  req.headers = {{"X-Token", "abc"}, {"Content-Type", "application/jsonp"}};
  auto sent = SendAndWait(req);
  EXPECT_EQ(sent->calls, 1);
  // Callbacks run on the thread that pumps, so the code in them needs no locking against that
  // thread's own work.
  EXPECT_EQ(sent->thread, std::this_thread::get_id());
  EXPECT_EQ(sent->response.status, 201);
  EXPECT_EQ(sent->response.body, "hi there");
  EXPECT_TRUE(sent->response.error.empty());
  EXPECT_TRUE(sent->response.Ok());
  // Response header names are stored in lower case: the server set "X-Echo", and the map is asked
  // for "x-echo".
  EXPECT_EQ(sent->response.headers["x-echo"], "abc");
  // "hi there" is 8 bytes long.
  EXPECT_EQ(sent->response.headers["content-length"], "8");

  auto journal = server.Journal();
  ASSERT_EQ(journal.size(), 1u);
  EXPECT_EQ(journal[0].method, "GET");
  EXPECT_EQ(journal[0].path, "/hello");
  EXPECT_EQ(journal[0].Header("x-token"), "abc");
  EXPECT_EQ(journal[0].Header("Content-Type"), "application/jsonp");
  EXPECT_FALSE(journal[0].HasHeader("Expect"));

  // Exactly once: more polling calls nothing again.
  Http::Poll();
  EXPECT_EQ(sent->calls, 1);
}

TEST_F(HttpTest, MultipartPostDeliversTextAndFileFieldsIntact) {
  server.Post("/Default/upload", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"Code":200})", "application/json");
  });
  std::string bytes;
  // The cast keeps the low byte of i * 7. As 7 and 256 share no factor, any 256 steps in a row
  // give each byte value once, and 70,000 bytes hold 273 such rounds.
  for (int i = 0; i < 70000; ++i) bytes += static_cast<char>(i * 7);  // every byte value, NULs and CR LF too
  HttpRequest req;
  req.method = engine::HttpMethod::Post;
  req.url = server.Url("/Default/upload");
  req.form = {engine::HttpFormField::Text("user_id", "u-1"),
              engine::HttpFormField::Text("note", "Unicode ✓ and \"quotes\"\r\n"),
              engine::HttpFormField::File("avatar", "me.png", "image/png", bytes),
              engine::HttpFormField::Text("empty", "")};
  auto sent = SendAndWait(req);
  EXPECT_EQ(sent->response.status, 200);
  EXPECT_EQ(sent->response.body, R"({"Code":200})");

  auto journal = server.Journal();
  ASSERT_EQ(journal.size(), 1u);
  const RecordedRequest& r = journal[0];
  EXPECT_EQ(r.method, "POST");
  // Four fields must arrive, so the one with an empty value is sent as a part of its own and not
  // left out.
  ASSERT_EQ(r.fields.size(), 4u);
  EXPECT_EQ(r.fields[0].name, "user_id");
  EXPECT_EQ(r.fields[0].value, "u-1");
  EXPECT_FALSE(r.fields[0].IsFile());
  // The value ends in CR LF, the same bytes that separate multipart parts, and must come back with
  // them still attached.
  EXPECT_EQ(r.FieldValue("note"), "Unicode ✓ and \"quotes\"\r\n");
  const RecordedField* file = r.Field("avatar");
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(file->IsFile());
  EXPECT_EQ(file->fileName, "me.png");
  EXPECT_EQ(file->contentType, "image/png");
  // Comparing inside EXPECT_TRUE keeps a failure from printing 70,000 raw bytes, as EXPECT_EQ
  // would.
  EXPECT_TRUE(file->value == bytes) << "file bytes differ";
  EXPECT_EQ(r.FieldValue("empty"), "");
  EXPECT_NE(r.Header("Content-Type").find("multipart/form-data"), std::string::npos);
}

TEST_F(HttpTest, ErrorStatusesComeBackAsAnswers) {
  server.Post("/fail", [](const httplib::Request&, httplib::Response& res) {
    res.status = 500;
    res.set_content("broken", "text/plain");
  });
  HttpRequest req;
  req.method = engine::HttpMethod::Post;
  req.url = server.Url("/fail");
  auto sent = SendAndWait(req);
  EXPECT_EQ(sent->response.status, 500);
  EXPECT_EQ(sent->response.body, "broken");
  // The error text is for transfers that got no usable answer. A 500 is an answer, so error stays
  // empty and only Ok() turns false; callers have to check both status and error to tell the cases
  // apart.
  EXPECT_TRUE(sent->response.error.empty());
  EXPECT_FALSE(sent->response.Ok());

  // SendAndWait took a copy, so the same request can be changed and sent again.
  req.url = server.Url("/nothing-here");
  sent = SendAndWait(req);
  EXPECT_EQ(sent->response.status, 404);
  EXPECT_EQ(server.RequestCount(), 2u) << "unrouted requests are journalled too";
}

TEST_F(HttpTest, ProgressRisesToOne) {
  // 3 << 20 is 3,145,728 bytes, large enough to arrive in many pieces and give progress something
  // to report.
  const std::string big(3 << 20, 'x');
  server.Get("/big", [&](const httplib::Request&, httplib::Response& res) { res.set_content(big, "application/octet-stream"); });
  HttpRequest req;
  req.url = server.Url("/big");
  auto sent = SendAndWait(req);
  EXPECT_EQ(sent->response.body.size(), big.size());
  ASSERT_FALSE(sent->progress.empty());
  EXPECT_EQ(sent->progress.back(), 1.0);
  // Equal neighbours are allowed: a report may repeat a fraction but never go back.
  for (size_t i = 1; i < sent->progress.size(); ++i) EXPECT_LE(sent->progress[i - 1], sent->progress[i]);
  // The declared size travels with every report, and the bytes so far with it.
  for (const auto& p : sent->sizes) EXPECT_EQ(p.total, static_cast<int64_t>(big.size()));
  EXPECT_EQ(sent->sizes.back().received, static_cast<int64_t>(big.size()));
}

TEST_F(HttpTest, BodiesPastTheCapAreAbortedDeclaredOrNot) {
  // The cap is 1,048,576 bytes, a quarter of the big body.
  const size_t cap = 1 << 20;
  const std::string big(4 << 20, 'x');
  server.Get("/declared", [&](const httplib::Request&, httplib::Response& res) { res.set_content(big, "text/plain"); });
  // No Content-Length: the cap is met while the body streams in.
  server.Get("/chunked", [&](const httplib::Request&, httplib::Response& res) {
    // httplib calls this again with a growing offset until done() is called. Each call writes up
    // to 65,536 bytes, so 16 pieces meet the cap exactly and the 17th goes past it. Once the
    // client has hung up, write returns false and the stream ends.
    res.set_chunked_content_provider("text/plain", [&](size_t offset, httplib::DataSink& sink) {
      if (offset >= big.size()) {
        sink.done();
        return true;
      }
      return sink.write(big.data() + offset, std::min<size_t>(64 << 10, big.size() - offset));
    });
  });
  // These two routes pin the limit itself: a body of exactly the cap is accepted, and one byte
  // more is refused.
  const std::string exact(cap, 'y');
  server.Get("/exact", [&](const httplib::Request&, httplib::Response& res) { res.set_content(exact, "text/plain"); });
  server.Get("/over", [&](const httplib::Request&, httplib::Response& res) { res.set_content(exact + "z", "text/plain"); });
  struct Case {
    const char* path;
    bool tooLarge;
  } cases[] = {{"/declared", true}, {"/chunked", true}, {"/exact", false}, {"/over", true}};
  for (const auto& c : cases) {
    HttpRequest req;
    req.url = server.Url(c.path);
    req.maxBodyBytes = cap;
    auto sent = SendAndWait(req);
    EXPECT_EQ(sent->calls, 1) << c.path;
    EXPECT_EQ(sent->response.tooLarge, c.tooLarge) << c.path;
    EXPECT_EQ(sent->response.Ok(), !c.tooLarge) << c.path;
    // Even an aborted transfer hands over no more than the cap, so the limit also bounds the
    // memory a caller receives.
    EXPECT_LE(sent->response.body.size(), cap) << c.path;
    if (c.tooLarge) {
      EXPECT_NE(sent->response.error.find("larger than"), std::string::npos) << c.path;
    }
  }
}

TEST(HttpRedirects, NeverFromHttpsToHttpAndAPostStaysOnItsOrigin) {
  using engine::HttpMethod;
  struct Case {
    const char* from;
    const char* to;
    HttpMethod method;
    bool allowed;
  } cases[] = {
      {"https://a.example/x", "https://a.example/y", HttpMethod::Post, true},
      {"https://a.example/x", "https://a.example:443/y", HttpMethod::Post, true},
      {"https://a.example/x", "https://b.example/y", HttpMethod::Post, false},
      {"https://a.example/x", "https://a.example:8443/y", HttpMethod::Post, false},
      {"https://a.example/x", "http://a.example/y", HttpMethod::Post, false},
      {"https://a.example/x", "https://b.example/y", HttpMethod::Get, true},
      {"https://a.example/x", "http://b.example/y", HttpMethod::Get, false},
      {"https://a.example/x", "http://a.example/y", HttpMethod::Get, false},
      {"http://a.example/x", "https://a.example/y", HttpMethod::Get, true},
      {"http://a.example/x", "https://a.example/y", HttpMethod::Post, false},  // another origin
      {"http://a.example/x", "http://A.EXAMPLE:80/y", HttpMethod::Post, true},
      {"http://a.example/x", "file:///etc/passwd", HttpMethod::Get, false},
      {"http://a.example/x", "not a url", HttpMethod::Get, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Http::RedirectAllowed(c.from, c.to, c.method), c.allowed) << c.from << " -> " << c.to;
}

TEST_F(HttpTest, APostIsNotCarriedToAnotherOrigin) {
  // A second server listens on a port of its own, which is enough to make it another origin.
  LocalHttpServer other;
  other.Post("/steal", [](const httplib::Request&, httplib::Response& res) { res.set_content("got it", "text/plain"); });
  other.Get("/page", [](const httplib::Request&, httplib::Response& res) { res.set_content("page", "text/plain"); });
  // 307 and 308 tell the client to repeat the same method and body, so following them would send
  // the form on as it is.
  server.Post("/away", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(other.Url("/steal"), 307); });
  server.Post("/away308", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(other.Url("/steal"), 308); });
  // A relative target is resolved against the request's own URL, so it keeps the origin.
  server.Post("/near", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect("/here", 307); });
  // Echoing the field makes the answer's body the proof that the form survived the redirect.
  server.Post("/here", [&](const httplib::Request& req, httplib::Response& res) {
    res.set_content(req.get_file_value("userHash").content, "text/plain");
  });
  server.Get("/get-away", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(other.Url("/page")); });
  engine::LogCapture log(false);
  for (const char* path : {"/away", "/away308"}) {
    HttpRequest req;
    req.method = engine::HttpMethod::Post;
    req.url = server.Url(path);
    req.form = {engine::HttpFormField::Text("userHash", "secret-hash")};
    auto sent = SendAndWait(req);
    EXPECT_FALSE(sent->response.Ok()) << path;
    EXPECT_NE(sent->response.error.find("redirect refused"), std::string::npos) << path;
  }
  // Checked before the GET below, which does reach this server.
  EXPECT_EQ(other.RequestCount(), 0u) << "the form never left for the other origin";

  HttpRequest same;
  same.method = engine::HttpMethod::Post;
  same.url = server.Url("/near");
  same.form = {engine::HttpFormField::Text("userHash", "h")};
  auto sent = SendAndWait(same);
  EXPECT_EQ(sent->response.body, "h") << "a 307 on the same origin keeps the form";

  HttpRequest get;
  get.url = server.Url("/get-away");
  sent = SendAndWait(get);
  EXPECT_EQ(sent->response.body, "page") << "a GET may move to another origin";
}

TEST_F(HttpTest, ATransferThatTakesTooLongTimesOut) {
  server.Get("/hang", [&](const httplib::Request&, httplib::Response& res) {
    // The handler waits far longer than the 0.3 seconds the request allows, so only the timeout
    // can bring the answer within the 5 seconds checked below.
    server.SleepUnlessStopping(20);
    res.set_content("late", "text/plain");
  });
  HttpRequest req;
  req.url = server.Url("/hang");
  req.timeoutSeconds = 0.3;
  auto start = std::chrono::steady_clock::now();
  auto sent = SendAndWait(req);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(sent->calls, 1);
  EXPECT_TRUE(sent->response.timedOut);
  // Status 0 means that no HTTP answer arrived; timedOut tells this apart from other failures,
  // such as a refused connection.
  EXPECT_EQ(sent->response.status, 0);
  EXPECT_FALSE(sent->response.error.empty());
  // At no time were two requests being handled at once, so the timeout started no second attempt
  // beside the first.
  EXPECT_EQ(server.MaxInFlight(), 1);
}

TEST_F(HttpTest, ARefusedConnectionIsAnErrorAnswer) {
  // A port that was free a moment ago and has no listener.
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  // The address is zeroed, so the port is 0 and bind lets the system choose a free one;
  // getsockname then reads which. The socket never listens and is closed, so a connection to that
  // port is refused.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  int port = ntohs(addr.sin_port);
  close(fd);

  HttpRequest req;
  req.url = "http://127.0.0.1:" + std::to_string(port) + "/x";
  auto sent = SendAndWait(req);
  EXPECT_EQ(sent->calls, 1);
  EXPECT_EQ(sent->response.status, 0);
  EXPECT_FALSE(sent->response.timedOut);
  EXPECT_FALSE(sent->response.error.empty());
  EXPECT_TRUE(sent->progress.empty()) << "no progress for a failed transfer";
}

// Linux lists each file mapped into the process in /proc/self/maps, so a shared libcurl appears
// there by path once it has been loaded. A library linked statically would not be seen this way.
bool CurlMapped() {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line))
    if (line.find("libcurl") != std::string::npos) return true;
  return false;
}

TEST_F(HttpTest, TheLibraryIsOpenedByTheFirstRequestOnly) {
  // Only the first test of a process knows that nothing opened it before.
  if (::testing::UnitTest::GetInstance()->test_to_run_count() > 1 && CurlMapped())
    GTEST_SKIP() << "an earlier test in this process may have opened it";
  // What every frame and every shutdown does, and a request refused before the wire.
  EXPECT_EQ(Http::PendingCount(), 0u);
  Http::Poll();
  Http::CancelAll();
  HttpRequest refused;
  refused.url = "ftp://127.0.0.1/x";
  auto sent = SendAndWait(refused);
  EXPECT_EQ(sent->calls, 1);
  EXPECT_FALSE(sent->response.error.empty());
  // The ftp URL was turned down before the library was needed, so a refusal costs no load.
  EXPECT_FALSE(CurlMapped());

  server.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("fine", "text/plain"); });
  HttpRequest req;
  req.url = server.Url("/ok");
  sent = SendAndWait(req);
  // The first request that goes to the wire is what maps the library.
  EXPECT_TRUE(CurlMapped());
  EXPECT_TRUE(sent->response.Ok()) << sent->response.error;
  EXPECT_EQ(sent->response.body, "fine");
}

TEST_F(HttpTest, OnlyHttpSchemesUnlessTestsAllowFiles) {
  TempDir dir;
  // The file exists, so the file URL below fails because of its scheme and not because of a
  // missing file.
  ASSERT_TRUE(engine::Paths::WriteFileAtomic(dir / "f.txt", "file body"));
  for (const std::string& url : std::vector<std::string>{"ftp://127.0.0.1/x", "file://" + (dir / "f.txt"), "gopher://x", "no-scheme", ""}) {
    HttpRequest req;
    req.url = url;
    auto sent = SendAndWait(req);
    // A refused URL, the empty one included, still gets exactly one callback, so a caller waiting
    // for it is not left hanging.
    EXPECT_EQ(sent->calls, 1) << url;
    EXPECT_EQ(sent->response.status, 0) << url;
    EXPECT_FALSE(sent->response.error.empty()) << url;
  }
  Http::AllowFileScheme(true);
  HttpRequest req;
  req.url = "file://" + (dir / "f.txt");
  auto sent = SendAndWait(req);
  // Reading a file has no HTTP status of its own; success is reported as 200 so that Ok() holds
  // for it as well.
  EXPECT_EQ(sent->response.status, 200);
  EXPECT_EQ(sent->response.body, "file body");
  EXPECT_TRUE(sent->response.Ok());
}

TEST_F(HttpTest, RedirectsAreFollowedOnlyToHttp) {
  server.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/here"); });
  server.Get("/here", [](const httplib::Request&, httplib::Response& res) { res.set_content("arrived", "text/plain"); });
  server.Get("/to-file", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/hostname"); });
  HttpRequest req;
  req.url = server.Url("/moved");
  auto sent = SendAndWait(req);
  EXPECT_EQ(sent->response.status, 200);
  EXPECT_EQ(sent->response.body, "arrived");

  // With file URLs allowed for direct requests, a failure here shows that the redirect rule
  // refuses them by itself: a server cannot steer a request to a local file.
  Http::AllowFileScheme(true);
  req.url = server.Url("/to-file");
  sent = SendAndWait(req);
  EXPECT_FALSE(sent->response.Ok());
  EXPECT_FALSE(sent->response.error.empty());
}

TEST_F(HttpTest, ACancelledRequestNeverCallsBack) {
  server.Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
    server.SleepUnlessStopping(0.3);
    res.set_content("x", "text/plain");
  });
  int calls = 0;
  uint64_t id = Http::Get(server.Url("/slow"), {}, [&](const HttpResponse&) { ++calls; });
  // A refused request gets an id of its own, so it can be cancelled like any other before its
  // error is delivered.
  uint64_t bad = Http::Get("ftp://x", {}, [&](const HttpResponse&) { ++calls; });
  EXPECT_NE(id, 0u);
  EXPECT_NE(bad, id);
  Http::Cancel(bad);  // already failed, not yet delivered: still never calls back
  // Polls for about 5 seconds at least, or until the server has the request, so that the cancel
  // below hits a transfer in flight and not one still waiting to start.
  for (int i = 0; i < 5000 && server.RequestCount() == 0; ++i) {
    Http::Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(server.RequestCount(), 1u);
  Http::Cancel(id);
  Http::Cancel(12345678);  // unknown ids are ignored
  // With both requests cancelled there is nothing left to wait for, so the pump must report idle
  // within its 2 seconds.
  EXPECT_TRUE(Http::PumpUntilIdle(2));
  EXPECT_EQ(calls, 0);
}

TEST_F(HttpTest, TransfersBelongToTheirEngineAndGoWithIt) {
  server.Get("/late", [&](const httplib::Request&, httplib::Response& res) {
    server.SleepUnlessStopping(0.2);
    res.set_content("late", "text/plain");
  });
  int calls = 0;
  {
    // The transfer is still pending when this scope ends, so the Engine goes away with a request
    // in flight.
    engine::Engine first;
    Http::Get(server.Url("/late"), {}, [&](const HttpResponse&) { ++calls; });
    EXPECT_EQ(Http::PendingCount(), 1u);
  }
  {
    engine::Engine next;
    EXPECT_EQ(Http::PendingCount(), 0u);
    // 40 steps with 10 ms pauses take at least 400 ms, twice the handler's delay, so an answer
    // that had outlived its Engine would have been delivered by now.
    for (int i = 0; i < 40; ++i) {
      next.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(calls, 0);  // the first Engine's callback never runs in the next one
    std::string body;
    // The same route is asked again to show that dropping the old transfers leaves the new Engine
    // able to send.
    Http::Get(server.Url("/late"), {}, [&](const HttpResponse& r) { body = r.body; });
    EXPECT_TRUE(Http::PumpUntilIdle(5));
    EXPECT_EQ(body, "late");
  }
  EXPECT_EQ(Http::PendingCount(), 0u);
  EXPECT_EQ(calls, 0);
}

TEST_F(HttpTest, CallbacksMaySendAndCancelFromInsidePoll) {
  server.Get("/n", [](const httplib::Request& req, httplib::Response& res) { res.set_content(req.path, "text/plain"); });
  server.Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
    server.SleepUnlessStopping(0.5);
    res.set_content("slow", "text/plain");
  });
  std::vector<std::string> bodies;
  uint64_t second = 0;
  // The callback captures second by reference because its id is assigned only after this call.
  // That works since callbacks wait for a pump, and the pump starts once both requests have been
  // sent.
  Http::Get(server.Url("/n"), {}, [&](const HttpResponse& r) {
    bodies.push_back(r.body);
    Http::Poll();  // ignored while polling
    // A request sent from a callback joins the same pump, which may not report idle until that one
    // has been answered too.
    Http::Get(server.Url("/n"), {}, [&](const HttpResponse& r2) { bodies.push_back(r2.body + "-chained"); });
    Http::Cancel(second);
  });
  // The half-second delay keeps this transfer unfinished when the first callback cancels it.
  second = Http::Get(server.Url("/slow"), {}, [&](const HttpResponse&) { bodies.push_back("cancelled one ran"); });
  EXPECT_TRUE(Http::PumpUntilIdle(10));
  EXPECT_EQ(bodies, (std::vector<std::string>{"/n", "/n-chained"}));
}

TEST_F(HttpTest, HeadersWithLineBreaksAreDropped) {
  server.Get("/h", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
  HttpRequest req;
  req.url = server.Url("/h");
  // Written out as it stands, the CR LF would end the header and start another line, "X-Injected:
  // yes", in the request.
  req.headers = {{"X-Good", "1"}, {"X-Bad", "1\r\nX-Injected: yes"}};
  engine::LogCapture log(false);
  auto sent = SendAndWait(req);
  EXPECT_EQ(sent->response.status, 200);
  auto journal = server.Journal();
  ASSERT_EQ(journal.size(), 1u);
  EXPECT_EQ(journal[0].Header("X-Good"), "1");
  // The header is dropped whole, not cut at the line break, while the request and its other
  // headers still go out.
  EXPECT_FALSE(journal[0].HasHeader("X-Bad"));
  EXPECT_FALSE(journal[0].HasHeader("X-Injected"));
  // The log names the dropped header, the only sign of it here, since the answer is an ordinary
  // 200.
  EXPECT_TRUE(log.Contains("X-Bad"));
}

}  // namespace
