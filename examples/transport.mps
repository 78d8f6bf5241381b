* Shipping from two plants to three markets at least cost. The
* shipment variables have no upper bound, so Varnix offers to show
* the unbounded variables after loading.
NAME          TRANSPRT
ROWS
 N  COST
 L  SUPPLY1
 L  SUPPLY2
 G  MARKET1
 G  MARKET2
 G  MARKET3
COLUMNS
    X11       COST         2.5    SUPPLY1      1.0
    X11       MARKET1      1.0
    X12       COST         1.7    SUPPLY1      1.0
    X12       MARKET2      1.0
    X13       COST         1.8    SUPPLY1      1.0
    X13       MARKET3      1.0
    X21       COST         2.5    SUPPLY2      1.0
    X21       MARKET1      1.0
    X22       COST         1.8    SUPPLY2      1.0
    X22       MARKET2      1.0
    X23       COST         1.4    SUPPLY2      1.0
    X23       MARKET3      1.0
RHS
    RHS       SUPPLY1      350.   SUPPLY2      600.
    RHS       MARKET1      325.   MARKET2      300.
    RHS       MARKET3      275.
ENDATA
