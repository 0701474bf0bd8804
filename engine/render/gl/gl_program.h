#pragma once
// A linked GLSL 330 core program and its uniform locations. Needs a current GL context.
#include <string>
#include <unordered_map>

namespace eng {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles and links; false with the driver's log in `problem`.
  bool build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& problem);
  unsigned id() const { return id_; }
  void use() const;
  // -1 for a uniform the program does not have (the driver may drop unused ones).
  int uniform(const char* name);

 private:
  unsigned id_ = 0;
  std::unordered_map<std::string, int> uniforms_;
};

}  // namespace eng
