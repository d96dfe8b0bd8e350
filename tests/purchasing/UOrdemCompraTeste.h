#pragma once
// The rows of the purchase-order tests: branches 01 and 02, suppliers 000012
// and 000013, a purchase operation "001" that generates payables and moves
// stock, terms 060 and 030, three materials and order 000012 of supplier
// 000012 with term 060 (discount 10, surcharge 4, freight 6): materials
// 000001 (10 x 10.00 less 1.00, IPI 10 %, ICMS 18 %) and 000002 (5 x 20.00,
// ICMS 12 %) for branch 01 and 000003 for branch 02; nothing delivered.
#include <QStringList>

inline const QStringList& linhasOrdemCompraTeste()
{
  static const QStringList linhas = {
    "update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA, ESTADO) values ('01', 'FILIAL UM', 'SP') matching (CODEMPRESA)",
    "update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA, ESTADO) values ('02', 'FILIAL DOIS', 'SP') matching (CODEMPRESA)",
    "insert into FORNECE (CODFORNEC, NOME, ATIVO, ESTADO) values ('000012', 'BETA INSUMOS', 'S', 'SP')",
    "insert into FORNECE (CODFORNEC, NOME, ATIVO, ESTADO) values ('000013', 'GAMA METAIS', 'S', 'SP')",
    "insert into CDOPERC (CODOPER, DESCRICAO, ATIVO, GERALIVROS, GERAPAGAR, ATUALEST, INTCXA, ENTCONSIG, DEVCONSIG, "
    "STNFNAODESTACA, BAIXAORC) values ('001', 'COMPRA', 'S', '1', 'S', 'S', '0', 'N', 'N', 'N', 'S')",
    "insert into CONDPAG (CODPRAZO, DESCRICAO, DESATIVADO, PRAZO1, PRAZO2) values ('060', '30/60', 'N', 30, 60)",
    "insert into CONDPAG (CODPRAZO, DESCRICAO, DESATIVADO, PRAZO1) values ('030', '30', 'N', 30)",
    "update or insert into TIPODOC (TIPODOCTO, DESCTIPO) values ('NF', 'NOTA') matching (TIPODOCTO)",
    "insert into TIPODOC (TIPODOCTO, DESCTIPO) values ('AV', 'AVULSO')",
    "insert into SALDOST (CODEMPRESA, DATASALDO, SALDOINICIAL, SALDO) values ('01', '2026-01-01', 'S', 0)",
    "delete from PARACAD",
    "insert into PARACAD (USARLOG) values ('S')",
    "delete from PARAMAT",
    "insert into PARAMAT (IMPORTAROCMAT, OBRIGATORIOOCENTMAT, FORMULAPC) values ('C', 'N', 'MF_PRECONF')",
    "delete from PARAFAT",
    "insert into PARAFAT (TIPODOCPAGARFRETE) values ('FR')",
    "insert into MATERIAIS (CODMAT, DESCRICAO, UNIDADEENT, UNIDADESAIDA) values ('000001', 'PARAFUSO', 'UN', 'UN')",
    "insert into MATERIAIS (CODMAT, DESCRICAO, UNIDADEENT, UNIDADESAIDA) values ('000002', 'PORCA', 'UN', 'UN')",
    "insert into MATERIAIS (CODMAT, DESCRICAO, UNIDADEENT, UNIDADESAIDA) values ('000003', 'ARRUELA', 'UN', 'UN')",
    "insert into OCCABECMAT (NUMEROOC, CODCOMPRADOR, CODFORNEC, DT_EMISSAO, CODPRAZO, AUTORIZADO, FECHADO, "
    "DESCONTOVLR, ACRESCIMO, VLRFRETE, DESCPERC, CIFFOB, NUMORD) values ('000012', '001', '000012', "
    "'2026-12-01', '060', 'S', 'N', 10, 4, 6, 0, 'C', '000000000777')",
    "insert into OCITENSMAT (NUMEROOC, CODEMPRESA, CODITEM, TIPOITEM, CODGRADE, DT_ENTREGA, QUANTIDADE, "
    "QUANTENTREGUE, PRECOUNIT, DESCONTO, ALIQIPI, ALIQICMS) values ('000012', '01', '000001', 'M', '0000', "
    "'2026-12-10', 10, 0, 10, 1, 10, 18)",
    "insert into OCITENSMAT (NUMEROOC, CODEMPRESA, CODITEM, TIPOITEM, CODGRADE, DT_ENTREGA, QUANTIDADE, "
    "QUANTENTREGUE, PRECOUNIT, DESCONTO, ALIQIPI, ALIQICMS) values ('000012', '01', '000002', 'M', '0000', "
    "'2026-12-10', 5, 0, 20, 0, 0, 12)",
    "insert into OCITENSMAT (NUMEROOC, CODEMPRESA, CODITEM, TIPOITEM, CODGRADE, DT_ENTREGA, QUANTIDADE, "
    "QUANTENTREGUE, PRECOUNIT, DESCONTO, ALIQIPI, ALIQICMS) values ('000012', '02', '000003', 'M', '0000', "
    "'2026-12-10', 7, 0, 3, 0, 0, 0)",
  };
  return linhas;
}
