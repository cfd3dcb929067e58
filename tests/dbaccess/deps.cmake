add_dependencies(${name} purvan)
