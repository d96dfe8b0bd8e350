#include "payables/cashflow/USaldoGeralContas.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include <QVariantMap>
#include <cmath>

namespace {
// Firebird takes at most 1500 values in one IN list.
constexpr int sgc_porLista = 1000;

QString sgc_texto(TConsulta& q, const char* campo) { return q.FieldByName(QLatin1String(campo)).AsString().trimmed(); }
double sgc_numero(TConsulta& q, const char* campo) { return q.FieldByName(QLatin1String(campo)).AsFloat(); }
QDate sgc_data(TConsulta& q, const char* campo) { return q.FieldByName(QLatin1String(campo)).AsDateTime().date(); }

QString sgc_primeiro(TConexaoBanco* cn, const QString& sql)
{
  TConsulta q(cn);
  q.setSQL(sql);
  q.Open();
  return q.Eof() ? QString() : q.Fields(0).AsString().trimmed();
}

QString sgc_chaveMov(const QString& empresa, const QString& tipo, const QString& docto, const QString& fornec,
                     const QString& numOrd)
{
  return empresa + QLatin1Char('|') + tipo + QLatin1Char('|') + docto + QLatin1Char('|') + fornec +
         QLatin1Char('|') + numOrd;
}
} // namespace

TSaldoGeralContas::TSaldoGeralContas(TConexaoBanco* conexao) : FConexao(conexao) {}

void TSaldoGeralContas::criaCampos(TDadosMemoria& d)
{
  d.fecha();
  d.adicionaCampo("Data", TTipoCampo::ftDateTime);
  d.adicionaCampo("ContaCxa", TTipoCampo::ftString, 7);
  d.adicionaCampo("Descricao", TTipoCampo::ftString, 30);
  d.adicionaCampo("Dc", TTipoCampo::ftString, 1);
  d.adicionaCampo("Valor", TTipoCampo::ftFloat);
  d.adicionaCampo("ValorPrev", TTipoCampo::ftFloat);
  d.adicionaCampo("FixoVariavel", TTipoCampo::ftString, 1);
  d.adicionaCampo("Documento", TTipoCampo::ftString, 15);
  d.adicionaCampo("Historico", TTipoCampo::ftString, 50);
  d.adicionaCampo("Origem", TTipoCampo::ftString, 20);
  d.adicionaCampo("CodCliente", TTipoCampo::ftString, 8);
  d.adicionaCampo("CodFornec", TTipoCampo::ftString, 6);
  d.adicionaCampo("Saldo", TTipoCampo::ftFloat);
  d.adicionaCampo("CentroCusto", TTipoCampo::ftString, 20);
}

bool TSaldoGeralContas::FExisteRatNfeMat()
{
  try {
    TConsulta q(FConexao);
    q.setSQL("SELECT FIRST 1 * FROM RATNFEMAT");
    q.Open();
    return true;
  } catch (...) {
    return false;
  }
}

QString TSaldoGeralContas::condicaoContas(const QString& coluna) const
{
  QStringList listas;
  for (int i = 0; i < F.Contas.size(); i += sgc_porLista) {
    QStringList nomes;
    for (int j = i; j < std::min(int(F.Contas.size()), i + sgc_porLista); ++j) nomes << QStringLiteral(":SGC%1").arg(j);
    listas << coluna + QStringLiteral(" IN (") + nomes.join(QStringLiteral(", ")) + QLatin1Char(')');
  }
  if (listas.isEmpty()) return QStringLiteral(" AND 1 = 0");
  return QStringLiteral(" AND (") + listas.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

void TSaldoGeralContas::ligaContas(TConsulta& q) const
{
  for (int j = 0; j < F.Contas.size(); ++j) q.ParamByName(QStringLiteral("SGC%1").arg(j)).setAsString(F.Contas[j]);
}

void TSaldoGeralContas::ligaPeriodo(TConsulta& q) const
{
  q.ParamByName("E1").setAsString(F.CodEmpresa1);
  q.ParamByName("E2").setAsString(F.CodEmpresa2);
  q.ParamByName("DI").setAsDateTime(F.DataIni.startOfDay());
  q.ParamByName("DF").setAsDateTime(F.DataFim.startOfDay());
}

void TSaldoGeralContas::abre(TConsulta& q)
{
  q.Open();
  if (PIniciaBarra) PIniciaBarra(q.RecordCount());
}

void TSaldoGeralContas::avanca()
{
  if (PAvancaBarra) PAvancaBarra();
}

void TSaldoGeralContas::soma(const QString& conta, double valor)
{
  const auto it = FLinhaConta.constFind(conta.trimmed());
  if (it == FLinhaConta.constEnd()) return;
  FDados->setValor(*it, "Valor", FDados->valor(*it, "Valor").toDouble() + valor);
}

TSaldoGeralContas::TConta TSaldoGeralContas::conta(const QString& codigo)
{
  const QString c = codigo.trimmed();
  const auto it = FContas.constFind(c);
  if (it != FContas.constEnd()) return *it;
  TConsulta q(FConexao);
  q.setSQL("SELECT DESCRICAO, DC, FIXOVARIAVEL FROM PCONTAS WHERE CONTACX = :CONTA");
  q.ParamByName("CONTA").setAsString(c);
  q.Open();
  TConta r;
  if (!q.Eof()) r = {sgc_texto(q, "DESCRICAO"), sgc_texto(q, "DC"), sgc_texto(q, "FIXOVARIAVEL")};
  FContas.insert(c, r);
  return r;
}

int TSaldoGeralContas::linha(const QString& codigo, const QDate& data, const QString& documento,
                             const QString& historico, double valor, const QString& origem)
{
  const TConta c = conta(codigo);
  return FDados->adiciona({{"ContaCxa", codigo.trimmed()},
                           {"Descricao", c.Descricao},
                           {"Dc", c.Dc},
                           {"FixoVariavel", c.FixoVariavel},
                           {"Data", data.isValid() ? QVariant(data.startOfDay()) : QVariant()},
                           {"Documento", documento.trimmed()},
                           {"Historico", historico.trimmed()},
                           {"Valor", valor},
                           {"Origem", origem}});
}

void TSaldoGeralContas::prepara(const TFiltroSaldoGeral& f, TDadosMemoria& cdsTemp, bool sintetico)
{
  F = f;
  if (F.PagEmi == 1) F.ContaCaixa = 0;
  if (F.PagEmi != 1) F.DataEntradaNotaFiscal = false;
  // Account codes have seven characters: anything longer names no account.
  QStringList contas;
  for (const QString& c : f.Contas)
    if (!c.trimmed().isEmpty() && c.trimmed().size() <= 7 && !contas.contains(c.trimmed())) contas << c.trimmed();
  F.Contas = contas;
  FDados = &cdsTemp;
  FSintetico = sintetico;
  FLinhaConta.clear();
  FContas.clear();
  FJurosLancados.clear();
  criaCampos(cdsTemp);
  FJurosRec = sgc_primeiro(FConexao, "SELECT FIRST 1 CONTACXJUROSREL FROM PARAREC");
  FJurosPag = sgc_primeiro(FConexao, "SELECT FIRST 1 CONTACXJUROSREL FROM PARAPAG");
  FVdVista = sgc_primeiro(FConexao, "SELECT FIRST 1 CTACXAVDVISTA FROM PARAFAT");
  FVdPre = sgc_primeiro(FConexao, "SELECT FIRST 1 CTACXAVDPRE FROM PARAFAT");
}

void TSaldoGeralContas::PGeraSintetico(const TFiltroSaldoGeral& f, TDadosMemoria& cdsTemp)
{
  prepara(f, cdsTemp, true);
  {
    TConsulta q(FConexao);
    q.setSQL(QStringLiteral("SELECT P.CONTACX, P.DESCRICAO, P.DC, P.FIXOVARIAVEL, PR.VALOR AS PREVISAO"
                            "  FROM PCONTAS P"
                            "  LEFT JOIN CADPREVPAG PR ON PR.CONTACXA = P.CONTACX AND PR.CODEMPRESA = :E1"
                            "   AND PR.DATAINI = :DI AND PR.DATAFIM = :DF"
                            " WHERE 1 = 1") +
             condicaoContas("P.CONTACX") + QStringLiteral(" ORDER BY P.CONTACX"));
    q.ParamByName("E1").setAsString(F.CodEmpresa1);
    q.ParamByName("DI").setAsDateTime(F.DataIni.startOfDay());
    q.ParamByName("DF").setAsDateTime(F.DataFim.startOfDay());
    ligaContas(q);
    abre(q);
    for (; !q.Eof(); q.Next()) {
      const QString c = sgc_texto(q, "CONTACX");
      const TConta dados{sgc_texto(q, "DESCRICAO"), sgc_texto(q, "DC"), sgc_texto(q, "FIXOVARIAVEL")};
      FContas.insert(c, dados);
      if (FLinhaConta.contains(c)) continue;
      FLinhaConta.insert(c, FDados->adiciona({{"ContaCxa", c},
                                              {"Descricao", dados.Descricao},
                                              {"FixoVariavel", dados.FixoVariavel},
                                              {"Valor", 0.0},
                                              {"ValorPrev", sgc_numero(q, "PREVISAO")}}));
      avanca();
    }
  }
  receber();
  pagar();
  caixa();
  bancos();
  if (F.contaDaEntrada()) {
    rateioCheques();
    materiais();
    rateioPagar();
  }
  PIncluiJurosPagar(FJurosPag);
}

void TSaldoGeralContas::PGeraAnalitico(const TFiltroSaldoGeral& f, TDadosMemoria& cdsTemp)
{
  prepara(f, cdsTemp, false);
  receber();
  pagar();
  caixa();
  bancos();
  if (F.contaDaEntrada()) {
    rateioCheques();
    materiais();
    rateioPagar();
  }
  PIncluiJurosPagar(FJurosPag);
}

void TSaldoGeralContas::PIncluiJuros(const QDate& data, const QString& documento, const QString& parte,
                                     const QString& tipo, const QString& historico, double valor)
{
  const bool receber = tipo == QLatin1String("Receber");
  if (receber && valor == 0) return;
  const QString c = (receber ? FJurosRec : FJurosPag).trimmed();
  if (c.isEmpty() || !F.Contas.contains(c)) return;
  TConsulta q(FConexao);
  q.setSQL("SELECT CONTACX FROM PCONTAS WHERE CONTACX = :CONTA");
  q.ParamByName("CONTA").setAsString(c);
  q.Open();
  if (q.Eof()) return;
  const int n = linha(c, data, documento, historico, valor, QStringLiteral("Juros ") + tipo);
  FDados->setValor(n, receber ? "CodCliente" : "CodFornec", parte.trimmed());
}

void TSaldoGeralContas::receber()
{
  if (F.Configurar == 0) return;
  const QString contaDoc = F.contaDaEntrada() ? QStringLiteral("D.CONTACXA") : QStringLiteral("M.CONTACXA");
  QString sql = QStringLiteral(
                  "SELECT M.DT_MOVIMENTO, M.CODDOCTO, M.CODCLIENTE, M.VALORMOV, M.JUROSMULTA, D.OBSERVACAO, P.CONTACX"
                  "  FROM MOVIREC M"
                  "  JOIN DOCUREC D ON D.CODEMPRESA = M.CODEMPRESA AND D.CODCLIENTE = M.CODCLIENTE"
                  "   AND D.CODDOCTO = M.CODDOCTO AND D.TIPODOCTO = M.TIPODOCTO"
                  "  JOIN PCONTAS P ON P.CONTACX = ") +
                contaDoc +
                QStringLiteral(" WHERE D.CODEMPRESA BETWEEN :E1 AND :E2 AND P.DC = 'C'") + condicaoContas("P.CONTACX");
  if (F.IncluirVdVista) sql += QStringLiteral(" AND P.CONTACX <> :VDV AND P.CONTACX <> :VDP");
  if (F.porPagamento())
    sql += QStringLiteral(" AND M.TIPOMOV IN ('04', '05') AND (M.ESTORNADO <> 'S' OR M.ESTORNADO IS NULL)"
                          " AND M.DT_MOVIMENTO BETWEEN :DI AND :DF");
  else
    sql += QStringLiteral(" AND M.TIPOMOV = '01' AND NOT EXISTS (SELECT 1 FROM MOVIREC X WHERE X.TIPOMOV = '07'"
                          "   AND X.CODDOCTO = M.CODDOCTO AND X.CODEMPRESA = M.CODEMPRESA"
                          "   AND X.CODCLIENTE = M.CODCLIENTE AND X.TIPODOCTO = M.TIPODOCTO)"
                          " AND D.DT_EMISSAO BETWEEN :DI AND :DF");
  TConsulta q(FConexao);
  q.setSQL(sql);
  ligaPeriodo(q);
  ligaContas(q);
  if (F.IncluirVdVista) {
    q.ParamByName("VDV").setAsString(FVdVista);
    q.ParamByName("VDP").setAsString(FVdPre);
  }
  abre(q);
  for (; !q.Eof(); q.Next()) {
    const double jurosMov = sgc_numero(q, "JUROSMULTA");
    const double juros = FJurosRec.isEmpty() ? 0 : jurosMov;
    const double valor = sgc_numero(q, "VALORMOV") - juros;
    const QString c = sgc_texto(q, "CONTACX");
    if (FSintetico) {
      soma(c, valor);
      soma(FJurosRec, juros);
    } else {
      const int n = linha(c, sgc_data(q, "DT_MOVIMENTO"), sgc_texto(q, "CODDOCTO"), sgc_texto(q, "OBSERVACAO"), valor,
                          QStringLiteral("Contas a Receber"));
      FDados->setValor(n, "CodCliente", sgc_texto(q, "CODCLIENTE"));
      PIncluiJuros(sgc_data(q, "DT_MOVIMENTO"), sgc_texto(q, "CODDOCTO"), sgc_texto(q, "CODCLIENTE"),
                   QStringLiteral("Receber"), sgc_texto(q, "OBSERVACAO"), jurosMov);
    }
    avanca();
  }
}

QHash<QString, QList<TSaldoGeralContas::TRateio>> TSaldoGeralContas::carregaRateios()
{
  // The cost-centre and cash-account shares of the payables of the branch
  // range, by the whole key of their document (branch, type, code, supplier).
  QHash<QString, QList<TRateio>> r;
  TConsulta q(FConexao);
  q.setSQL("SELECT CODEMPRESA, DOCUMENTO, TIPODOCTO, CODAGENTE, CENTROCUSTO, CONTACX, VALOR, SEQUENCIA"
           "  FROM RATEIOCXACENTROCUSTO"
           " WHERE TIPOORIGEM = 'P' AND CODEMPRESA BETWEEN :E1 AND :E2"
           " ORDER BY CODEMPRESA, TIPODOCTO, DOCUMENTO, CODAGENTE, SEQUENCIA, CENTROCUSTO, CONTACX");
  q.ParamByName("E1").setAsString(F.CodEmpresa1);
  q.ParamByName("E2").setAsString(F.CodEmpresa2);
  q.Open();
  for (; !q.Eof(); q.Next()) {
    const QString chave = sgc_chaveMov(sgc_texto(q, "CODEMPRESA"), sgc_texto(q, "TIPODOCTO"), sgc_texto(q, "DOCUMENTO"),
                                       sgc_texto(q, "CODAGENTE"), QString());
    r[chave].append({sgc_texto(q, "CONTACX"), sgc_texto(q, "CENTROCUSTO"), sgc_texto(q, "DOCUMENTO"),
                     sgc_numero(q, "VALOR")});
  }
  return r;
}

void TSaldoGeralContas::pagar()
{
  if (F.Configurar == 1) return;
  const QString contaDoc = F.contaDaEntrada() ? QStringLiteral("D.CONTACXA") : QStringLiteral("M.CONTACXA");
  // Purchase invoices are dated by their entry only where the invoice table exists.
  const bool notaEntrada = FSintetico && !F.porPagamento() && F.DataEntradaNotaFiscal &&
                           FExisteTabela(FConexao, QStringLiteral("NFENTRC"));
  QString sql = QStringLiteral(
                  "SELECT M.CODEMPRESA, M.TIPODOCTO, M.CODDOCTO, M.CODFORNEC, M.NUMORD, M.DT_MOVIMENTO, M.VALORMOV,"
                  "       M.VALORDESC, M.JUROSMULTA, D.HISTORICO, P.CONTACX, C.CENTROCUSTO AS CC"
                  "  FROM MOVIPAG M"
                  "  JOIN DOCUPAG D ON D.CODEMPRESA = M.CODEMPRESA AND D.TIPODOCTO = M.TIPODOCTO"
                  "   AND D.CODDOCTO = M.CODDOCTO AND D.CODFORNEC = M.CODFORNEC"
                  "  JOIN PCONTAS P ON P.CONTACX = ") +
                contaDoc + QStringLiteral("  LEFT JOIN CENTROCUSTO C ON C.CENTROCUSTO = D.CENTROCUSTO");
  if (notaEntrada)
    sql += QStringLiteral("  LEFT JOIN NFENTRC N ON N.CODEMPRESA = D.CODEMPRESA AND N.CODFORNEC = D.CODFORNEC"
                          "   AND N.NUMORD = D.NUMORD");
  sql += QStringLiteral(" WHERE D.CODEMPRESA BETWEEN :E1 AND :E2 AND P.DC = 'D'") + condicaoContas("P.CONTACX");
  if (F.porPagamento())
    sql += QStringLiteral(" AND M.TIPOMOV IN ('4', '5') AND (M.ESTORNADO <> 'S' OR M.ESTORNADO IS NULL)"
                          " AND M.DT_MOVIMENTO BETWEEN :DI AND :DF");
  else if (notaEntrada)
    sql += QStringLiteral(" AND M.TIPOMOV = '1' AND (CASE WHEN N.NUMERONF IS NOT NULL THEN N.DT_ENTRADA"
                          " ELSE D.DT_EMISSAO END) BETWEEN :DI AND :DF");
  else
    sql += QStringLiteral(" AND M.TIPOMOV = '1' AND D.DT_EMISSAO BETWEEN :DI AND :DF");
  TConsulta q(FConexao);
  q.setSQL(sql);
  ligaPeriodo(q);
  ligaContas(q);
  abre(q);
  if (q.IsEmpty()) return;
  const QHash<QString, QList<TRateio>> rateios = carregaRateios();
  for (; !q.Eof(); q.Next()) {
    const QString empresa = sgc_texto(q, "CODEMPRESA"), tipo = sgc_texto(q, "TIPODOCTO"),
                  docto = sgc_texto(q, "CODDOCTO"), fornec = sgc_texto(q, "CODFORNEC");
    const double jurosMov = sgc_numero(q, "JUROSMULTA");
    const double juros = FJurosPag.isEmpty() ? 0 : jurosMov;
    const double valorMov =
      F.porPagamento() ? sgc_numero(q, "VALORMOV") : sgc_numero(q, "VALORMOV") - sgc_numero(q, "VALORDESC");
    const double principal = valorMov - juros;
    const QString c = sgc_texto(q, "CONTACX");
    const QDate data = sgc_data(q, "DT_MOVIMENTO");
    const QString historico = sgc_texto(q, "HISTORICO");
    const QList<TRateio> partes = rateios.value(sgc_chaveMov(empresa, tipo, docto, fornec, QString()));
    double totalRateio = 0;
    for (const TRateio& r : partes) totalRateio += r.Valor;
    const bool rateado = !partes.isEmpty() && std::abs(totalRateio) > 0.000001;
    if (rateado) {
      // Each share takes its part of what this movement paid.
      for (const TRateio& r : partes) {
        const double v = r.Valor * principal / totalRateio;
        if (FSintetico) soma(r.ContaCx, v);
        else {
          const int n = linha(r.ContaCx, data, r.Documento, historico, v, QStringLiteral("Contas a Pagar"));
          const TConta mov = conta(c);
          FDados->setValor(n, "Dc", mov.Dc);
          FDados->setValor(n, "FixoVariavel", mov.FixoVariavel);
          FDados->setValor(n, "CodFornec", fornec);
          FDados->setValor(n, "CentroCusto", r.CentroCusto);
        }
      }
    } else if (FSintetico) {
      soma(c, principal);
    } else {
      const int n = linha(c, data, docto, historico, principal, QStringLiteral("Contas a Pagar"));
      FDados->setValor(n, "CodFornec", fornec);
      FDados->setValor(n, "CentroCusto", sgc_texto(q, "CC"));
    }
    // The interest of the movement goes once to the interest account.
    if (FSintetico) soma(FJurosPag, juros);
    else
      PIncluiJuros(data, docto, fornec, QStringLiteral("Pagar"), historico, jurosMov);
    if (!FJurosPag.isEmpty())
      FJurosLancados.insert(sgc_chaveMov(empresa, tipo, docto, fornec, sgc_texto(q, "NUMORD")));
    avanca();
  }
}

void TSaldoGeralContas::movimentos(TConsulta& q, const TColunasMovimento& c, const QString& origem)
{
  for (; !q.Eof(); q.Next()) {
    const QString conta = sgc_texto(q, c.conta);
    const double valor = sgc_numero(q, c.valor);
    if (FSintetico) soma(conta, valor);
    else
      linha(conta, sgc_data(q, c.data), sgc_texto(q, c.documento), c.historico ? sgc_texto(q, c.historico) : QString(),
            valor, origem);
    avanca();
  }
}

void TSaldoGeralContas::caixa()
{
  QString sql = QStringLiteral("SELECT M.CONTACX, M.DT_MOVIMENTO, M.NUMDOCORIG, M.HISTORICO, M.VALORMOV"
                               "  FROM MOVIMEN M JOIN PCONTAS P ON P.CONTACX = M.CONTACX"
                               " WHERE M.CODEMPRESA BETWEEN :E1 AND :E2 AND M.DT_MOVIMENTO BETWEEN :DI AND :DF");
  const bool vendas = F.Configurar != 0 && F.IncluirVdVista;
  if (vendas) sql += QStringLiteral(" AND (M.LANCAVULSO = 'S' OR M.CONTACX = :VDV OR M.CONTACX = :VDP)");
  else sql += QStringLiteral(" AND M.LANCAVULSO = 'S'");
  if (F.Configurar == 0) sql += QStringLiteral(" AND P.DC = 'D'");
  else if (F.Configurar == 1) sql += QStringLiteral(" AND P.DC = 'C'");
  sql += condicaoContas("M.CONTACX");
  TConsulta q(FConexao);
  q.setSQL(sql);
  ligaPeriodo(q);
  ligaContas(q);
  if (vendas) {
    q.ParamByName("VDV").setAsString(FVdVista);
    q.ParamByName("VDP").setAsString(FVdPre);
  }
  abre(q);
  movimentos(q, {"CONTACX", "DT_MOVIMENTO", "NUMDOCORIG", "HISTORICO", "VALORMOV"}, QStringLiteral("Caixa"));
}

void TSaldoGeralContas::bancos()
{
  QString sql = QStringLiteral("SELECT B.CC, B.DATAMOV, B.NUMDOC, B.HISTORICO, B.VALORMOV"
                               "  FROM MOVIBAN B JOIN PCONTAS P ON P.CONTACX = B.CC WHERE ");
  sql += FSintetico ? QStringLiteral("(COALESCE(B.CODEMPRESAORIGEM, '') BETWEEN :E1 AND :E2 OR B.CODEMPRESA = 'ZZ')")
                    : QStringLiteral("(B.CODEMPRESA BETWEEN :E1 AND :E2 OR B.CODEMPRESA = 'ZZ')");
  sql += QStringLiteral(" AND B.DATAMOV BETWEEN :DI AND :DF"
                        " AND (B.LANCAVULSO = 'S' OR (B.LANCAVULSO = 'N' AND B.REFDEPOSITO = 1 AND B.CC <> ''))");
  if (F.Configurar == 0) sql += QStringLiteral(" AND P.DC = 'D'");
  else if (F.Configurar == 1) sql += QStringLiteral(" AND P.DC = 'C'");
  sql += condicaoContas("B.CC");
  TConsulta q(FConexao);
  q.setSQL(sql);
  ligaPeriodo(q);
  ligaContas(q);
  abre(q);
  movimentos(q, {"CC", "DATAMOV", "NUMDOC", "HISTORICO", "VALORMOV"}, QStringLiteral("Bancos"));
}

void TSaldoGeralContas::rateioCheques()
{
  QString sql = QStringLiteral("SELECT P.CONTACX, P.DT_EMISSAO, P.DT_ENTRADA, P.NUMCHEQUE, R.VALORRATEADO"
                               "  FROM RATEIOCUSTOCH R"
                               "  JOIN PREDATA P ON P.CODEMPRESA = R.CODEMPRESA AND P.CODBANCO = R.CODBANCO"
                               "   AND P.CODAGEN = R.CODAGEN AND P.CONTA = R.CONTA AND P.NUMCHEQUE = R.NUMCHEQUE"
                               " WHERE P.CODEMPRESA BETWEEN :E1 AND :E2") +
                condicaoContas("P.CONTACX");
  sql += F.porPagamento() ? QStringLiteral(" AND P.DT_ENTRADA BETWEEN :DI AND :DF AND P.LANCADO = 'S'")
                          : QStringLiteral(" AND P.DT_EMISSAO BETWEEN :DI AND :DF");
  TConsulta q(FConexao);
  q.setSQL(sql);
  ligaPeriodo(q);
  ligaContas(q);
  q.Open(); // the progress bar keeps its maximum
  movimentos(q, {"CONTACX", F.porPagamento() ? "DT_ENTRADA" : "DT_EMISSAO", "NUMCHEQUE", nullptr, "VALORRATEADO"},
             QStringLiteral("RateioCustoCH"));
}

void TSaldoGeralContas::materiais()
{
  if (!FExisteRatNfeMat()) return;
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT R.CONTACXA, R.DT_EMISSAO, R.NUMERONF, R.VALOR"
                          "  FROM RATNFEMAT R JOIN PCONTAS P ON P.CONTACX = R.CONTACXA"
                          " WHERE R.CODEMPRESA BETWEEN :E1 AND :E2 AND R.DT_EMISSAO BETWEEN :DI AND :DF") +
           condicaoContas("R.CONTACXA"));
  ligaPeriodo(q);
  ligaContas(q);
  abre(q);
  movimentos(q, {"CONTACXA", "DT_EMISSAO", "NUMERONF", nullptr, "VALOR"}, QStringLiteral("Materiais"));
}

void TSaldoGeralContas::rateioPagar()
{
  // Documents of value 0 have no paid share and are left out.
  const QString extra = FSintetico ? QString()
                                   : QStringLiteral(", R.CODFORNEC, M.DT_MOVIMENTO, R.HISTORICO");
  QString sql = QStringLiteral("SELECT R.CONTACXA, R.CODEMPRESA, R.DT_EMISSAO, P.DESCRICAO, P.DC, R.CODDOCTO, R.VALOR") +
                extra +
                QStringLiteral(", SUM(M.VALORMOV / D.VALORDOCTO) AS INDICE"
                               "  FROM RATDOCUPAG R"
                               "  JOIN PCONTAS P ON P.CONTACX = R.CONTACXA"
                               "  JOIN DOCUPAG D ON D.CODEMPRESA = R.CODEMPRESA AND D.TIPODOCTO = R.TIPODOCTO"
                               "   AND D.CODDOCTO = R.CODDOCTO AND D.CODFORNEC = R.CODFORNEC"
                               "  JOIN MOVIPAG M ON M.CODDOCTO = R.CODDOCTO AND M.TIPODOCTO = R.TIPODOCTO"
                               "   AND M.CODFORNEC = R.CODFORNEC AND M.CODEMPRESA = R.CODEMPRESA"
                               " WHERE R.CODEMPRESA BETWEEN :E1 AND :E2 AND D.VALORDOCTO <> 0") +
                condicaoContas("R.CONTACXA");
  sql += F.porPagamento() ? QStringLiteral(" AND M.TIPOMOV IN ('4', '5') AND (M.ESTORNADO <> 'S' OR M.ESTORNADO IS NULL)"
                                           " AND M.DT_MOVIMENTO BETWEEN :DI AND :DF")
                          : QStringLiteral(" AND D.DT_EMISSAO BETWEEN :DI AND :DF AND M.TIPOMOV = '1'");
  sql += QStringLiteral(" GROUP BY R.CONTACXA, R.CODEMPRESA, R.DT_EMISSAO, P.DESCRICAO, P.DC, R.CODDOCTO, R.VALOR") + extra;
  TConsulta q(FConexao);
  q.setSQL(sql);
  ligaPeriodo(q);
  ligaContas(q);
  abre(q);
  for (; !q.Eof(); q.Next()) {
    const double v = sgc_numero(q, "VALOR") * sgc_numero(q, "INDICE");
    if (FSintetico) soma(sgc_texto(q, "CONTACXA"), v);
    else {
      const int n = linha(sgc_texto(q, "CONTACXA"), sgc_data(q, F.porPagamento() ? "DT_MOVIMENTO" : "DT_EMISSAO"),
                          sgc_texto(q, "CODDOCTO"), sgc_texto(q, "HISTORICO"), v, QStringLiteral("Contas a Pagar"));
      FDados->setValor(n, "CodFornec", sgc_texto(q, "CODFORNEC"));
    }
    avanca();
  }
}

void TSaldoGeralContas::PIncluiJurosPagar(const QString& contaJuros)
{
  const QString c = contaJuros.trimmed();
  if (F.Configurar == 1 || c.isEmpty() || !F.Contas.contains(c)) return;
  try {
    PBuscaJurosPagar(c);
  } catch (const EErro& e) {
    throw EErro(e.mensagem() + QLatin1Char('\n') + e.nomeClasse());
  }
}

void TSaldoGeralContas::PBuscaJurosPagar(const QString& contaJuros)
{
  TConsulta qc(FConexao);
  qc.setSQL(" SELECT PCONTAS.* FROM PCONTAS   WHERE PCONTAS.CONTACX = :CTA ");
  qc.ParamByName("CTA").setAsString(contaJuros);
  qc.Open();
  if (qc.Eof()) return;
  const TConta juros{sgc_texto(qc, "DESCRICAO"), sgc_texto(qc, "DC"), sgc_texto(qc, "FIXOVARIAVEL")};
  TConsulta q(FConexao);
  q.setSQL("SELECT MOVIPAG.JUROSMULTA AS VALOR, PCONTAS.FIXOVARIAVEL, MOVIPAG.DT_MOVIMENTO, PCONTAS.DESCRICAO,"
           "       PCONTAS.DC, MOVIPAG.CODDOCTO AS DOCUMENTO, DOCUPAG.HISTORICO, DOCUPAG.CENTROCUSTO,"
           "       FORNECE.CODFORNEC, MOVIPAG.CODEMPRESA, MOVIPAG.TIPODOCTO, MOVIPAG.CODFORNEC AS FORNECMOV,"
           "       MOVIPAG.NUMORD"
           "  FROM PCONTAS"
           "  JOIN DOCUPAG ON PCONTAS.CONTACX = DOCUPAG.CONTACXA"
           "  JOIN MOVIPAG ON MOVIPAG.CODEMPRESA = DOCUPAG.CODEMPRESA AND MOVIPAG.TIPODOCTO = DOCUPAG.TIPODOCTO"
           "   AND MOVIPAG.CODDOCTO = DOCUPAG.CODDOCTO AND MOVIPAG.CODFORNEC = DOCUPAG.CODFORNEC"
           "  LEFT JOIN FORNECE ON FORNECE.CODFORNEC = DOCUPAG.CODFORNEC"
           " WHERE DOCUPAG.CODEMPRESA BETWEEN :CODEMPINI AND :CODEMPFIM"
           "   AND DOCUPAG.CONTACXA <> ''"
           "   AND (PCONTAS.CONFRELGERALSALDO = 'S' OR PCONTAS.CONFRELGERALSALDO IS NULL)"
           "   AND (MOVIPAG.ESTORNADO <> 'S' OR MOVIPAG.ESTORNADO IS NULL)"
           "   AND MOVIPAG.TIPOMOV IN ('4', '5')"
           "   AND MOVIPAG.DT_MOVIMENTO BETWEEN :DATAINI AND :DATAFIM"
           "   AND MOVIPAG.JUROSMULTA > 0"
           " ORDER BY MOVIPAG.DT_MOVIMENTO, FORNECE.NOME, MOVIPAG.CODDOCTO");
  q.ParamByName("CODEMPINI").setAsString(F.CodEmpresa1);
  q.ParamByName("CODEMPFIM").setAsString(F.CodEmpresa2);
  q.ParamByName("DATAINI").setAsDateTime(F.DataIni.startOfDay());
  q.ParamByName("DATAFIM").setAsDateTime(F.DataFim.startOfDay());
  abre(q);
  for (; !q.Eof(); q.Next()) {
    avanca();
    // Interest already booked with its movement by the payables pass is not counted twice.
    if (FJurosLancados.contains(sgc_chaveMov(sgc_texto(q, "CODEMPRESA"), sgc_texto(q, "TIPODOCTO"),
                                             sgc_texto(q, "DOCUMENTO"), sgc_texto(q, "FORNECMOV"), sgc_texto(q, "NUMORD"))))
      continue;
    if (FSintetico) soma(contaJuros, sgc_numero(q, "VALOR"));
    else
      FDados->adiciona({{"ContaCxa", contaJuros},
                        {"FixoVariavel", juros.FixoVariavel},
                        {"Descricao", juros.Descricao},
                        {"Dc", sgc_texto(q, "DC")},
                        {"Data", q.FieldByName("DT_MOVIMENTO").AsDateTime()},
                        {"Documento", sgc_texto(q, "DOCUMENTO")},
                        {"Historico", sgc_texto(q, "HISTORICO")},
                        {"Valor", sgc_numero(q, "VALOR")},
                        {"Origem", QStringLiteral("Juros Pagar")},
                        {"CodFornec", QString()},
                        {"CentroCusto", QString()}});
  }
}
