add_dependencies(${name} wz2dbupd kdninfo vor3fldr)
