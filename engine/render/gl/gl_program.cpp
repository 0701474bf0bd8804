/*
 * Compiles and links a vertex and a fragment shader into one GL program and finds its uniforms by
 * name. The new program is finished before it replaces the old one, so a failed build() leaves the
 * previous program and its cached locations in use. Building, using and deleting a program need a
 * current GL context.
 */
#include "engine/render/gl/gl_program.h"

#include <epoxy/gl.h>

#include <vector>

namespace eng {
namespace {

std::string infoLog(GLuint object, bool isProgram) {
  GLint len = 0;
  if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &len);
  else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &len);
  // The length includes the closing zero and is 0 without a log; one zero byte then still makes an
  // empty string.
  std::vector<char> buf(std::size_t(len > 1 ? len : 1), '\0');
  if (isProgram) glGetProgramInfoLog(object, len, nullptr, buf.data());
  else glGetShaderInfoLog(object, len, nullptr, buf.data());
  return std::string(buf.data());
}

GLuint compile(GLenum kind, const char* source, std::string& problem) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    problem = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + infoLog(s, false);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(const char* name, const char* vs, const char* fs, std::string& problem) {
  GLuint v = compile(GL_VERTEX_SHADER, vs, problem);
  if (!v) {
    problem = std::string(name) + " " + problem;
    return false;
  }
  GLuint f = compile(GL_FRAGMENT_SHADER, fs, problem);
  if (!f) {
    glDeleteShader(v);
    problem = std::string(name) + " " + problem;
    return false;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // The linked program no longer needs the shaders; GL frees them once they are detached or the
  // program is deleted.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    problem = std::string(name) + " program: " + infoLog(p, true);
    glDeleteProgram(p);
    return false;
  }
  if (id_) glDeleteProgram(id_);
  id_ = p;
  // The cached locations belong to the old program and may differ in the new one.
  uniforms_.clear();
  return true;
}

void GlProgram::use() const { glUseProgram(id_); }

int GlProgram::uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  const int loc = id_ ? glGetUniformLocation(id_, name) : -1;
  // A missing name is cached as -1 as well, so GL is asked once per name and build.
  uniforms_.emplace(name, loc);
  return loc;
}

}  // namespace eng
