#pragma once
// Registration of the front-end scripts: main menu, level selection and showrooms.
namespace frontend {

void registerFrontendScripts();

}  // namespace frontend
