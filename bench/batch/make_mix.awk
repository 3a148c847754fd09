# A mix of Celsius texts, one per line: short values, long digit runs, exponents and about 5%
# invalid lines. The same seed gives the same mix.
#   awk -v lines=1000000 -f make_mix.awk
function digits(n,    s, i) {
    s = ""
    for (i = 0; i < n; i++) s = s int(rand() * 10)
    return s
}
function sign() { return rand() < 0.3 ? "-" : "" }
BEGIN {
    srand(20261215)
    split("abc|1.2.3|--5|12x|1,5|.e5|36.6C|- 4|0x10|nan", invalid, "|")
    for (n = 0; n < lines; n++) {
        kind = rand()
        if (kind < 0.05) {
            print invalid[1 + int(rand() * 10)]
        } else if (kind < 0.60) {
            text = sign() int(rand() * 300)
            if (rand() < 0.7) text = text "." digits(1 + int(rand() * 2))
            print text
        } else if (kind < 0.80) {
            print sign() digits(1 + int(rand() * 3)) "." digits(15 + int(rand() * 25))
        } else {
            print sign() digits(1) "." digits(int(rand() * 6)) (rand() < 0.5 ? "e" : "E") \
                (rand() < 0.5 ? "-" : "") int(rand() * 300)
        }
    }
}
