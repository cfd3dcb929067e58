add_dependencies(${name} wz2dbupd kdninfo vor3fldr)
add_dependencies(${name} vorhelp koruba korusin wzrouho wzkkenpo)
