/*
 * Creates an object marked to outlive scene loads and gives it the component that polls the
 * client.
 */
#include "engine/net/http_pump.h"

#include "engine/scene/world.h"

namespace eng {

HttpPump* HttpPump::install(World& world, std::shared_ptr<HttpClient> client) {
  SceneObject* o = world.createObject("HttpPump");
  world.dontDestroyOnLoad(o);
  return o->addComponent<HttpPump>(std::move(client));
}

}  // namespace eng
