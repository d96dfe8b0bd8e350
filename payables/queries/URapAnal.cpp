#include "payables/queries/URapAnal.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UFuncoesTexto.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "reporting/textprint/UClassGeraRelatorioExcel.h"
#include "reporting/textprint/UPrintFast.h"
#include <QHash>
#include <QtMath>

namespace {

const QString rna_kData = QStringLiteral("dd/MM/yyyy");

QString rna_v(double v) { return FFormataValor(QStringLiteral("###,##0.00"), v); }

QString rna_t(const QString& s, int largura) { return FAlinhaEsquerda(s, largura); }

QString rna_d(const QDate& d) { return d.isValid() ? d.toString(rna_kData) : QString(); }

// Label widths of the month/supplier totals and of TOTAL GERAL, by layout.
const int rna_kLargMes[] = {124, 92, 113, 71, 20};
const int rna_kLargGeral[] = {0, 92, 113, 71, 20};

QString rna_lista(const char* prefixo, int n)
{
  QStringList p;
  for (int i = 0; i < n; ++i) p << QStringLiteral(":%1%2").arg(QLatin1String(prefixo)).arg(i);
  return QStringLiteral("(") + p.join(QStringLiteral(", ")) + QStringLiteral(")");
}

QString rna_chave(const TLinhaRapAnal& l)
{
  return l.CodDocto + QChar(1) + l.CodEmpresa + QChar(1) + l.CodFornec + QChar(1) + l.TipoDocto;
}

struct TRnaRotulo {
  const char* campo;
  const char* rotulo;
  const char* mascara;
};

const TRnaRotulo rna_kRotulos[] = {
  {"CODEMPRESA", "Filial", "00"},
  {"NOME", "Nome Fornecedor", ""},
  {"CODFORNEC", "Cód. Fornecedor", "000000"},
  {"DT_VENCIMENTO", "Data Vencimento", ""},
  {"DT_ENTRADA", "Data Entrada", ""},
  {"TIPODOCTO", "Tipo Docto", ""},
  {"CODDOCTO", "Cód. Docto", "@"},
  {"CODMOEDA", "Cód. Moeda", ""},
  {"DT_EMISSAO", "Data Emissão", ""},
  {"HISTORICO", "Histórico", ""},
  {"CONTACXA", "Conta Caixa", ""},
  {"VALORDOCTO", "Valor Docto", ""},
  {"VALORDESC", "Valor Desconto", ""},
  {"VALORPAGO", "Valor Pago", ""},
  {"JUROSMULTA", "Juros e Multa", ""},
  {"CENTROCUSTO", "Cód. Centro de Custo", ""},
  {"DESCCC", "Descrição Centro de Custo", ""},
  {"VALOR", "Valor Final", ""},
};

} // namespace

QString TRapAnalDados::FSql(const TFiltroRapAnal& f)
{
  const bool cc = f.Layout == kCentroCusto;
  const bool contas = !f.ContaCxIni.isEmpty() || !f.ContaCxFim.isEmpty();
  const bool emissao = f.EmissaoIni.isValid();
  QString s = QStringLiteral(
    "SELECT DOCUPAG.CODEMPRESA, FORNECE.NOME, DOCUPAG.CODFORNEC, DOCUPAG.DT_VENCIMENTO, DOCUPAG.DT_ENTRADA, "
    "DOCUPAG.TIPODOCTO, DOCUPAG.CODDOCTO, DOCUPAG.CODMOEDA, DOCUPAG.DT_EMISSAO, DOCUPAG.HISTORICO, "
    "DOCUPAG.CONTACXA, DOCUPAG.VALORDOCTO, ABS(DOCUPAG.VALORDESC) AS VALORDESC, DOCUPAG.VALORPAGO, "
    "DOCUPAG.JUROSMULTA, DOCUPAG.CENTROCUSTO, CENTROCUSTO.DESCRICAO AS DESCCC, "
    "(DOCUPAG.VALORDOCTO - DOCUPAG.VALORPAGO - ABS(DOCUPAG.VALORDESC) + DOCUPAG.JUROSMULTA) AS VALOR");
  if (cc) s += QStringLiteral(", RATEIOCUSTO.CENTROCUSTO AS CENTROCUSTORATEIO, RATEIOCUSTO.VALOR AS VALORRATEIO");
  s += QStringLiteral(" FROM DOCUPAG LEFT JOIN FORNECE ON FORNECE.CODFORNEC = DOCUPAG.CODFORNEC ");
  if (cc)
    s += QStringLiteral(
      "LEFT JOIN RATEIOCUSTO ON (RATEIOCUSTO.CODDOCTO = DOCUPAG.CODDOCTO AND RATEIOCUSTO.CODEMPRESA = "
      "DOCUPAG.CODEMPRESA AND RATEIOCUSTO.CODIGOAGENTE = DOCUPAG.CODFORNEC AND RATEIOCUSTO.TIPODOCTO = "
      "DOCUPAG.TIPODOCTO AND RATEIOCUSTO.TIPOAGENTE = 'F') LEFT JOIN CENTROCUSTO ON (CENTROCUSTO.CENTROCUSTO = "
      "DOCUPAG.CENTROCUSTO OR CENTROCUSTO.CENTROCUSTO = RATEIOCUSTO.CENTROCUSTO) ");
  else s += QStringLiteral("LEFT JOIN CENTROCUSTO ON CENTROCUSTO.CENTROCUSTO = DOCUPAG.CENTROCUSTO ");
  s += QStringLiteral("WHERE (DOCUPAG.CODEMPRESA BETWEEN :PARCODEMPRESA1 AND :PARCODEMPRESA2) AND "
                      "(DOCUPAG.DT_VENCIMENTO BETWEEN :PARDATAINI AND :PARDATAFIM) AND "
                      "(DOCUPAG.SITUACAO IN ('1', '3', '5')) ");
  if (f.UsaEntrada)
    s += QStringLiteral("AND ((DOCUPAG.DT_ENTRADA BETWEEN :PARDATAENTRADAINI AND :PARDATAENTRADAFIM) OR "
                        "((DOCUPAG.DT_ENTRADA IS NULL) AND (DOCUPAG.DT_EMISSAO BETWEEN :PARDATAENTRADAINI2 AND "
                        ":PARDATAENTRADAFIM2))) ");
  if (contas) s += QStringLiteral("AND DOCUPAG.CONTACXA BETWEEN :CONTACXINI AND :CONTACXFIM ");
  if (emissao) s += QStringLiteral("AND (DOCUPAG.DT_EMISSAO BETWEEN :PARDATAINIEMI AND :PARDATAFIMEMI) ");
  if (!f.CentroCusto.isEmpty()) s += QStringLiteral("AND DOCUPAG.CENTROCUSTO = :PCENTROCUSTO ");
  if (!f.CodMoeda.isEmpty()) s += QStringLiteral("AND DOCUPAG.CODMOEDA = :PCODMOEDA ");
  if (!f.Fornecedores.isEmpty())
    s += QStringLiteral("AND DOCUPAG.CODFORNEC IN ") + rna_lista("PFOR", int(f.Fornecedores.size())) + u' ';
  if (!f.TiposDocto.isEmpty())
    s += QStringLiteral("AND DOCUPAG.TIPODOCTO IN ") + rna_lista("PTD", int(f.TiposDocto.size())) + u' ';
  if (!f.TipoFor.isEmpty()) s += QStringLiteral("AND (FORNECE.CODTIPO = :PARTIPOFOR) ");
  if (f.ChequesPre) {
    // The cheque number takes the document code's whole width.
    s += QStringLiteral(
      " UNION ALL SELECT CAST(PREDATA.CODEMPRESA AS CHAR(2)), CAST(FORNECE.NOME AS VARCHAR(60)), "
      "CAST(PREDATA.CODFORNEC AS VARCHAR(6)), PREDATA.DT_ENTRADA, CAST(NULL AS DATE), CAST('CH' AS CHAR(2)), "
      "CAST('(*)' || PREDATA.NUMCHEQUE AS CHAR(15)), PREDATA.CODMOEDA, PREDATA.DT_EMISSAO, "
      "CAST(PREDATA.HISTORICO AS VARCHAR(60)), PREDATA.CONTACX, CAST(0 AS DOUBLE PRECISION), "
      "CAST(0 AS DOUBLE PRECISION), CAST(0 AS DOUBLE PRECISION), CAST(0 AS DOUBLE PRECISION), "
      "CAST('' AS VARCHAR(7)), CAST('' AS VARCHAR(30)), PREDATA.VLRCHEQUE");
    if (cc) s += QStringLiteral(", CAST('' AS VARCHAR(7)), CAST(0 AS DOUBLE PRECISION)");
    s += QStringLiteral(
      " FROM PREDATA LEFT JOIN FORNECE ON FORNECE.CODFORNEC = PREDATA.CODFORNEC WHERE "
      "((PREDATA.CODEMPRESA BETWEEN :CHCODEMPRESA1 AND :CHCODEMPRESA2) OR (PREDATA.CODEMPRESA = 'ZZ')) AND "
      "((PREDATA.LANCADO IS NULL) OR (PREDATA.LANCADO <> 'S')) AND (PREDATA.DT_ENTRADA BETWEEN :CHDATAINI AND "
      ":CHDATAFIM) ");
    if (contas) s += QStringLiteral("AND PREDATA.CONTACX BETWEEN :CHCONTACXINI AND :CHCONTACXFIM ");
    if (emissao) s += QStringLiteral("AND (PREDATA.DT_EMISSAO BETWEEN :CHDATAINIEMI AND :CHDATAFIMEMI) ");
    if (!f.Fornecedores.isEmpty())
      s += QStringLiteral("AND PREDATA.CODFORNEC IN ") + rna_lista("CHFOR", int(f.Fornecedores.size())) + u' ';
    if (!f.TipoFor.isEmpty()) s += QStringLiteral("AND (FORNECE.CODTIPO = :CHTIPOFOR) ");
  }
  if (f.Layout >= kCompletoData) s += QStringLiteral(" ORDER BY 4");
  else if (f.Ordem == 1) s += QStringLiteral(" ORDER BY 2, 3, 4");
  else s += QStringLiteral(" ORDER BY 4, 2");
  return s;
}

void TRapAnalDados::PAbre(TConsulta& q, const TFiltroRapAnal& f)
{
  q.Close();
  q.setSQL(FSql(f));
  auto& p = q.Params();
  const auto texto = [&](const QString& n, const QString& v) {
    if (TParametro* x = p.FindParam(n)) x->setAsString(v);
  };
  const auto data = [&](const QString& n, const QDate& v) {
    if (TParametro* x = p.FindParam(n)) x->setAsDateTime(v.startOfDay());
  };
  for (const char* pre : {"PAR", "CH"}) {
    const QString x = QLatin1String(pre);
    texto(x + QStringLiteral("CODEMPRESA1"), f.CodEmpresaIni);
    texto(x + QStringLiteral("CODEMPRESA2"), f.CodEmpresaFim);
    data(x + QStringLiteral("DATAINI"), f.VencIni);
    data(x + QStringLiteral("DATAFIM"), f.VencFim);
    data(x + QStringLiteral("DATAINIEMI"), f.EmissaoIni);
    data(x + QStringLiteral("DATAFIMEMI"), f.EmissaoFim.isValid() ? f.EmissaoFim : QDate(2999, 1, 1));
    texto(x == u"PAR" ? QStringLiteral("PARTIPOFOR") : QStringLiteral("CHTIPOFOR"), f.TipoFor);
  }
  for (const char* pre : {"", "CH"}) {
    texto(QLatin1String(pre) + QStringLiteral("CONTACXINI"), f.ContaCxIni.isEmpty() ? QStringLiteral("0000000") : f.ContaCxIni);
    texto(QLatin1String(pre) + QStringLiteral("CONTACXFIM"), f.ContaCxFim.isEmpty() ? QStringLiteral("9999999") : f.ContaCxFim);
  }
  data(QStringLiteral("PARDATAENTRADAINI"), f.EntradaIni);
  data(QStringLiteral("PARDATAENTRADAFIM"), f.EntradaFim);
  data(QStringLiteral("PARDATAENTRADAINI2"), f.EntradaIni);
  data(QStringLiteral("PARDATAENTRADAFIM2"), f.EntradaFim);
  texto(QStringLiteral("PCENTROCUSTO"), f.CentroCusto);
  texto(QStringLiteral("PCODMOEDA"), f.CodMoeda);
  for (int i = 0; i < f.Fornecedores.size(); ++i) {
    texto(QStringLiteral("PFOR%1").arg(i), f.Fornecedores[i]);
    texto(QStringLiteral("CHFOR%1").arg(i), f.Fornecedores[i]);
  }
  for (int i = 0; i < f.TiposDocto.size(); ++i) texto(QStringLiteral("PTD%1").arg(i), f.TiposDocto[i]);
  q.Open();
}

QList<TLinhaRapAnal> TRapAnalDados::FLinhas(TConsulta& q)
{
  QList<TLinhaRapAnal> r;
  r.reserve(q.RecordCount());
  const auto s = [&](const char* c) { return q.FieldByName(QLatin1String(c)).AsString().trimmed(); };
  const auto n = [&](const char* c) { return q.FieldByName(QLatin1String(c)).AsFloat(); };
  const auto d = [&](const char* c) {
    const TCampo& x = q.FieldByName(QLatin1String(c));
    return x.IsNull() ? QDate() : x.AsDateTime().date();
  };
  const bool rateio = q.FindField(QStringLiteral("VALORRATEIO")) != nullptr;
  for (q.First(); !q.Eof(); q.Next()) {
    TLinhaRapAnal l;
    l.CodEmpresa = s("CODEMPRESA");
    l.Nome = s("NOME");
    l.CodFornec = s("CODFORNEC");
    l.TipoDocto = s("TIPODOCTO");
    l.CodDocto = s("CODDOCTO");
    l.CodMoeda = s("CODMOEDA");
    l.Historico = q.FieldByName(QStringLiteral("HISTORICO")).AsString();
    l.ContaCxa = s("CONTACXA");
    l.CentroCusto = s("CENTROCUSTO");
    l.DescCC = s("DESCCC");
    l.Vencimento = d("DT_VENCIMENTO");
    l.Entrada = d("DT_ENTRADA");
    l.Emissao = d("DT_EMISSAO");
    l.ValorDocto = n("VALORDOCTO");
    l.ValorDesc = n("VALORDESC");
    l.ValorPago = n("VALORPAGO");
    l.JurosMulta = n("JUROSMULTA");
    l.Valor = n("VALOR");
    if (rateio) {
      l.CentroCustoRateio = s("CENTROCUSTORATEIO");
      l.ValorRateio = n("VALORRATEIO");
    }
    r << l;
  }
  return r;
}

void TRapAnalDados::PConfiguraExcel(TClassGeraRelatorioExcel& excel, const QString& titulo)
{
  excel.NomeRelatorio = titulo;
  for (const TRnaRotulo& r : rna_kRotulos)
    excel.PDefineCampo(0, QLatin1String(r.campo), QString::fromUtf8(r.rotulo), QString::fromLatin1(r.mascara));
  excel.Titulos.clear();
  excel.Titulos << titulo;
}

// ---------------------------------------------------------------- printing

int TImpressaoRapAnal::FLarguraPagina() const
{
  switch (m_o.Layout) {
  case TRapAnalDados::kSimples: return 152;
  case TRapAnalDados::kResumoMensal: return 80;
  default: return 159;
  }
}

void TImpressaoRapAnal::PMontaCabecalho()
{
  THeaderData& h = m_motor->HeaderData;
  h = THeaderData();
  const bool hist = m_o.Historico;
  switch (m_o.Layout) {
  case TRapAnalDados::kSimples:
    h.ColHeader1 = QStringLiteral("EMP FORNECEDOR                                               TD DOCUMENTO       "
                                  "VENCIMENTO  VLR.DOCTO   DESCONTO      JUROS  VALOR PAGO    A PAGAR, 000");
    break;
  case TRapAnalDados::kCompleto:
    h.ColHeader1 = hist ? QStringLiteral("EMP FORNECEDOR                                     TD DOCUMENTO         "
                                         "EMISSAO  VENCIMENTO      VALOR  CONTA CXA , 000")
                        : QStringLiteral("EMP FORNECEDOR                                     TD DOCUMENTO         "
                                         "EMISSAO  VENCIMENTO      VALOR  CONTA CXA HISTORICO, 000");
    break;
  case TRapAnalDados::kCompletoData:
    h.ColHeader1 = hist ? QStringLiteral("VENCIMENTO EMP FORNECEDOR                                               TD "
                                         "DOCUMENTO         EMISSAO    ENTRADA       VALOR CONTA CXA , 000")
                        : QStringLiteral("VENCIMENTO EMP FORNECEDOR                                               TD "
                                         "DOCUMENTO         EMISSAO    ENTRADA       VALOR CONTA CXA HISTORICO, 000");
    break;
  case TRapAnalDados::kCentroCusto:
    h.ColHeader1 = hist ? QStringLiteral("VENCIMENTO EMP FORNECEDOR                           TD DOCUMENTO            "
                                         "VALOR CENTRO CUSTO                 ,000")
                        : QStringLiteral("VENCIMENTO EMP FORNECEDOR                           TD DOCUMENTO            "
                                         "VALOR CENTRO CUSTO               HISTORICO,000");
    break;
  default: h.ColHeader1 = QStringLiteral("MES / ANO                VALOR,000"); break;
  }
  if (m_o.Layout != TRapAnalDados::kResumoMensal) {
    if (m_o.ChequesPre && hist) h.ColHeader2 = QStringLiteral("(*) CHEQUES                   HISTORICO, 000");
    else if (m_o.ChequesPre) h.ColHeader2 = QStringLiteral("(*) CHEQUES, 000");
    else if (hist) h.ColHeader2 = QStringLiteral("                              HISTORICO, 000");
    else h.ColHeader2 = QStringLiteral(", 000");
  }
  m_motor->PageHeader = true;
  m_motor->PageWidth = FLarguraPagina();
  h.Title1 = QStringLiteral("RELATORIO DE CONTAS A PAGAR ANALITICO");
  h.Title2 = QStringLiteral("Período: ") + m_o.VencIniTexto + QStringLiteral(" a ") + m_o.VencFimTexto;
  h.Left2 = NomeFilialAtual;
  h.Left3 = TituloSistema;
  h.Title3 = m_o.Titulo3;
}

bool TImpressaoRapAnal::FEhRateio(const TLinhaRapAnal& l)
{
  // A document without a cost centre and without split rows is no share:
  // it prints its own amount.
  return l.CentroCusto.isEmpty() && l.TipoDocto != u"CH" && !l.CentroCustoRateio.isEmpty();
}

double TImpressaoRapAnal::FValorRateio(const TLinhaRapAnal& l, double somaRateio)
{
  const double r = l.ValorRateio, s = somaRateio;
  const double p = (r > 0.001 && s > 0.001) ? r / s : 0;
  return r - p * l.ValorPago - p * (l.ValorDesc - (l.ValorDocto - s)) + p * l.JurosMulta;
}

void TImpressaoRapAnal::escreve(const QString& linha) { m_motor->PrintText({}, linha, 0, true); }

QString TImpressaoRapAnal::historico(const QString& inicio, const TLinhaRapAnal& l, int largura)
{
  if (m_o.Historico && !l.Historico.trimmed().isEmpty()) {
    escreve(inicio);
    return QString(30, u' ') + rna_t(l.Historico, 100);
  }
  return inicio + u' ' + rna_t(l.Historico, largura);
}

bool TImpressaoRapAnal::PImprime(const QList<TLinhaRapAnal>& linhas)
{
  PMontaCabecalho();
  G = M = D = TD = TDe = TJ = TP = R = E = 0;
  m_diaMostrado.clear();
  if (!linhas.isEmpty()) {
    m_fornQuebra = linhas.first().CodFornec;
    m_vencQuebra = linhas.first().Vencimento;
  }
  // The split values of each document, summed once.
  QHash<QString, double> somas;
  if (m_o.Layout == TRapAnalDados::kCentroCusto)
    for (const TLinhaRapAnal& l : linhas) somas[rna_chave(l)] += l.ValorRateio;
  m_somas = &somas;
  for (int i = 0; i < linhas.size(); ++i) {
    if (FInterromper && FInterromper()) {
      escreve(QString());
      escreve(QStringLiteral("**** RELATORIO INTERROMPIDO PELO USUARIO ****"));
      m_motor->NewPage();
      m_motor->EndDoc();
      m_somas = nullptr;
      return false;
    }
    PImprimeLinha(linhas, i);
    if (aoPasso) aoPasso();
  }
  PImprimeTotais();
  m_somas = nullptr;
  return true;
}

void TImpressaoRapAnal::PImprimeLinha(const QList<TLinhaRapAnal>& linhas, int i)
{
  const TLinhaRapAnal& l = linhas[i];
  PQuebraDia(&l, false);
  PQuebraMesFornecedor(&l, false);
  double valor = l.Valor, docto = l.ValorDocto;
  const QString inicio2 = m_colunaData + u' ' + rna_t(l.CodEmpresa, 2) + QStringLiteral("  ") + rna_t(l.CodFornec, 6) + u' ';
  switch (m_o.Layout) {
  case TRapAnalDados::kSimples: {
    escreve(rna_t(l.CodEmpresa, 2) + QStringLiteral("  ") + rna_t(l.CodFornec, 6) + u' ' + rna_t(l.Nome, 49) + u' ' +
            rna_t(l.TipoDocto, 2) + u' ' + rna_t(l.CodDocto, 15) + u' ' + rna_t(rna_d(l.Vencimento), 10) + u' ' +
            rna_v(l.ValorDocto) + u' ' + rna_v(l.ValorDesc) + u' ' + rna_v(l.JurosMulta) + u' ' +
            FFormataValor(QStringLiteral("####,##0.00"), l.ValorPago) + u' ' + rna_v(l.Valor));
    if (m_o.Historico && !l.Historico.trimmed().isEmpty()) escreve(QString(30, u' ') + rna_t(l.Historico, 100));
    break;
  }
  case TRapAnalDados::kCompleto:
    escreve(historico(rna_t(l.CodEmpresa, 2) + QStringLiteral("  ") + rna_t(l.CodFornec, 6) + u' ' + rna_t(l.Nome, 39) +
                        u' ' + rna_t(l.TipoDocto, 2) + u' ' + rna_t(l.CodDocto, 15) + u' ' +
                        rna_t(rna_d(l.Emissao), 10) + u' ' + rna_t(rna_d(l.Vencimento), 10) + u' ' + rna_v(l.Valor) +
                        QStringLiteral("  ") + rna_t(l.ContaCxa, 9),
                      l, 25));
    break;
  case TRapAnalDados::kCompletoData:
    escreve(historico(inicio2 + rna_t(l.Nome, 49) + u' ' + rna_t(l.TipoDocto, 2) + u' ' + rna_t(l.CodDocto, 15) + u' ' +
                        rna_t(rna_d(l.Emissao), 10) + u' ' + rna_t(rna_d(l.Entrada), 10) + u' ' + rna_v(l.Valor) + u' ' +
                        rna_t(l.ContaCxa, 9),
                      l, 25));
    break;
  case TRapAnalDados::kCentroCusto: {
    QString centro = l.CentroCusto;
    if (FEhRateio(l)) {
      const double v = FValorRateio(l, m_somas->value(rna_chave(l)));
      const bool ultima = i + 1 >= linhas.size() || rna_chave(linhas[i + 1]) != rna_chave(l);
      E += v;
      // The last share prints the document's rounded amount less the shares
      // printed before it, so the shares always add up to the document.
      valor = ultima ? FArredondaDecimais(E, 2) - R : FArredondaDecimais(v, 2);
      valor = FArredondaDecimais(valor, 2);
      R += valor;
      if (ultima) R = E = 0;
      docto = valor;
      centro = l.CentroCustoRateio;
    }
    escreve(historico(inicio2 + rna_t(l.Nome, 29) + u' ' + rna_t(l.TipoDocto, 2) + u' ' + rna_t(l.CodDocto, 15) + u' ' +
                        rna_v(valor) + u' ' + rna_t(centro, 7) + u' ' + rna_t(l.DescCC, 20),
                      l, 48));
    break;
  }
  default: break;
  }
  G += valor;
  M += valor;
  D += valor;
  TD += docto;
  TDe += l.ValorDesc;
  TJ += l.JurosMulta;
  TP += l.ValorPago;
}

void TImpressaoRapAnal::PQuebraDia(const TLinhaRapAnal* l, bool fim)
{
  if (m_o.Layout != TRapAnalDados::kCompletoData && m_o.Layout != TRapAnalDados::kCentroCusto) {
    m_colunaData.clear();
    return;
  }
  const QString dia = l ? rna_d(l->Vencimento) : QString();
  if (fim || dia != m_diaMostrado) {
    if (qRound64(D * 100) > 0) {
      escreve(QString());
      escreve(rna_t(QStringLiteral(" TOTAL DO DIA ") + m_diaMostrado + QStringLiteral(":  "),
                    m_o.Layout == TRapAnalDados::kCompletoData ? 113 : 71) +
              rna_v(D));
      escreve(QString());
    }
    m_diaMostrado = dia;
    D = 0;
    m_colunaData = rna_t(dia, 10);
  } else {
    m_colunaData = QString(10, u' ');
  }
}

void TImpressaoRapAnal::PQuebraMesFornecedor(const TLinhaRapAnal* l, bool fim)
{
  const auto fimMes = [](const QDate& d) { return d.isValid() ? QDate(d.year(), d.month(), d.daysInMonth()) : QDate(); };
  const bool mudaMes = fim || fimMes(l->Vencimento) != fimMes(m_vencQuebra);
  const bool mudaForn = fim || l->CodFornec != m_fornQuebra;
  const auto lembra = [&] {
    if (l) {
      m_fornQuebra = l->CodFornec;
      m_vencQuebra = l->Vencimento;
    }
    M = 0;
    if (!fim && m_o.UmFornecedorPorPagina) m_motor->NewPage();
  };
  if (m_o.Layout == TRapAnalDados::kResumoMensal) {
    if (!mudaMes) return;
    const QString mes = m_vencQuebra.isValid()
                          ? TFuncoesTexto::FNomeMes(m_vencQuebra.month()) + u'/' + QString::number(m_vencQuebra.year())
                          : QString();
    escreve(rna_t(mes.left(16), 20) + rna_v(M));
    lembra();
    return;
  }
  if (m_o.TotalizaMesFornecedor) {
    const bool alfa = m_o.Ordem == 1;
    if (alfa ? !mudaForn : !mudaMes) return;
    escreve(QString());
    escreve(rna_t(alfa ? QStringLiteral("TOTAL DO FORNECEDOR") : QStringLiteral("TOTAL DO MES"),
                  rna_kLargMes[m_o.Layout]) +
            rna_v(M));
    escreve(QString());
    lembra();
    return;
  }
  if (m_o.UmFornecedorPorPagina && !fim && mudaForn) {
    m_fornQuebra = l->CodFornec;
    m_motor->NewPage();
  }
}

void TImpressaoRapAnal::PImprimeTotais()
{
  PQuebraDia(nullptr, true);
  PQuebraMesFornecedor(nullptr, true);
  const QString regua(FLarguraPagina(), u'-');
  escreve(regua);
  if (m_o.Layout == TRapAnalDados::kSimples)
    escreve(rna_t(QStringLiteral("TOTAL GERAL"), 91) + rna_v(TD) + u' ' + rna_v(TDe) + u' ' + rna_v(TJ) +
            QStringLiteral("  ") + rna_v(TP) + u' ' + rna_v(G));
  else escreve(rna_t(QStringLiteral("TOTAL GERAL"), rna_kLargGeral[m_o.Layout]) + rna_v(G));
  escreve(regua);
  m_motor->NewPage();
  m_motor->EndDoc();
}
