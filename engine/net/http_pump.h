#pragma once
// Drives an HttpClient from the frame: a component on a persistent object whose update polls
// the client, so that answers reach their callbacks in the frame loop of whatever runs the
// world (the window, the headless run, the autoplayer).
#include <memory>

#include "engine/net/http_client.h"
#include "engine/scene/component.h"

namespace eng {

class World;

class HttpPump : public Component {
  VEL_TYPE(HttpPump)

 public:
  explicit HttpPump(std::shared_ptr<HttpClient> client) : client_(std::move(client)) { setProcess(kUpdate); }
  void update() override {
    if (client_) client_->poll();
  }

  // A persistent object named "HttpPump" polling `client` every frame.
  static HttpPump* install(World& world, std::shared_ptr<HttpClient> client);

 private:
  std::shared_ptr<HttpClient> client_;
};

}  // namespace eng
