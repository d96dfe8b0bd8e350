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

QString TRapAnalDados::FSql(const TFiltroRapAnal& f, bool diasNumericos)
{
  const auto dia = [diasNumericos](const QString& coluna, const char* nome) {
    if (!diasNumericos) return coluna;
    return QStringLiteral("CAST(EXTRACT(YEAR FROM %1) * 10000 + EXTRACT(MONTH FROM %1) * 100 + EXTRACT(DAY FROM %1) "
                          "AS INTEGER) AS %2")
      .arg(coluna, QLatin1String(nome));
  };
  const bool cc = f.Layout == kCentroCusto;
  const bool contas = !f.ContaCxIni.isEmpty() || !f.ContaCxFim.isEmpty();
  const bool emissao = f.EmissaoIni.isValid();
  QString s = QStringLiteral("SELECT DOCUPAG.CODEMPRESA, FORNECE.NOME, DOCUPAG.CODFORNEC, ") +
              dia(QStringLiteral("DOCUPAG.DT_VENCIMENTO"), "DT_VENCIMENTO") + QStringLiteral(", ") +
              dia(QStringLiteral("DOCUPAG.DT_ENTRADA"), "DT_ENTRADA") +
              QStringLiteral(", DOCUPAG.TIPODOCTO, DOCUPAG.CODDOCTO, DOCUPAG.CODMOEDA, ") +
              dia(QStringLiteral("DOCUPAG.DT_EMISSAO"), "DT_EMISSAO") + QStringLiteral(", DOCUPAG.HISTORICO, "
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
      "CAST(PREDATA.CODFORNEC AS VARCHAR(6)), ") +
         dia(QStringLiteral("PREDATA.DT_ENTRADA"), "DT_VENCIMENTO") +
         (diasNumericos ? QStringLiteral(", CAST(NULL AS INTEGER)") : QStringLiteral(", CAST(NULL AS DATE)")) +
         QStringLiteral(", CAST('CH' AS CHAR(2)), CAST('(*)' || PREDATA.NUMCHEQUE AS CHAR(15)), PREDATA.CODMOEDA, ") +
         dia(QStringLiteral("PREDATA.DT_EMISSAO"), "DT_EMISSAO") + QStringLiteral(", "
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
  // The shares of a split document follow one another.
  if (f.Layout == kCentroCusto) s += QStringLiteral(" ORDER BY 4, 1, 3, 6, 7");
  else if (f.Layout >= kCompletoData) s += QStringLiteral(" ORDER BY 4");
  else if (f.Ordem == 1) s += QStringLiteral(" ORDER BY 2, 3, 4");
  else s += QStringLiteral(" ORDER BY 4, 2");
  return s;
}

void TRapAnalDados::PAbre(TConsulta& q, const TFiltroRapAnal& f, bool diasNumericos)
{
  q.Close();
  q.setSQL(FSql(f, diasNumericos));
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
  const auto proxima = FLeitor(q);
  TLinhaRapAnal l;
  while (proxima(l)) r << l;
  return r;
}

std::function<bool(TLinhaRapAnal&)> TRapAnalDados::FLeitor(TConsulta& q)
{
  struct TColunas {
    const TCampo *empresa, *nome, *fornec, *tipo, *docto, *moeda, *hist, *conta, *centro, *desccc, *venc, *entrada,
      *emissao, *valorDocto, *desc, *pago, *juros, *valor, *centroRateio, *valorRateio;
  };
  const auto campo = [&q](const char* c) { return &q.FieldByName(QLatin1String(c)); };
  const auto opcional = [&q](const char* c) { return static_cast<const TCampo*>(q.FindField(QLatin1String(c))); };
  const TColunas k{campo("CODEMPRESA"), campo("NOME"), campo("CODFORNEC"), campo("TIPODOCTO"), campo("CODDOCTO"),
                   campo("CODMOEDA"), campo("HISTORICO"), campo("CONTACXA"), campo("CENTROCUSTO"), campo("DESCCC"),
                   campo("DT_VENCIMENTO"), campo("DT_ENTRADA"), campo("DT_EMISSAO"), campo("VALORDOCTO"),
                   campo("VALORDESC"), campo("VALORPAGO"), campo("JUROSMULTA"), campo("VALOR"),
                   opcional("CENTROCUSTORATEIO"), opcional("VALORRATEIO")};
  q.First();
  return [&q, k](TLinhaRapAnal& l) {
    if (q.Eof()) return false;
    const auto s = [](const TCampo* c) { return c->AsString().trimmed(); };
    const auto d = [](const TCampo* c) {
      const QVariant v = c->Value();
      if (v.isNull()) return QDate();
      if (c->DataType() != TTipoCampo::ftDateTime) {
        const int n = v.toInt();
        return QDate(n / 10000, n / 100 % 100, n % 100);
      }
      return v.toDateTime().date();
    };
    l.CodEmpresa = s(k.empresa);
    l.Nome = s(k.nome);
    l.CodFornec = s(k.fornec);
    l.TipoDocto = s(k.tipo);
    l.CodDocto = s(k.docto);
    l.CodMoeda = s(k.moeda);
    l.Historico = k.hist->AsString();
    l.ContaCxa = s(k.conta);
    l.CentroCusto = s(k.centro);
    l.DescCC = s(k.desccc);
    l.Vencimento = d(k.venc);
    l.Entrada = d(k.entrada);
    l.Emissao = d(k.emissao);
    l.ValorDocto = k.valorDocto->AsFloat();
    l.ValorDesc = k.desc->AsFloat();
    l.ValorPago = k.pago->AsFloat();
    l.JurosMulta = k.juros->AsFloat();
    l.Valor = k.valor->AsFloat();
    if (k.valorRateio) {
      l.CentroCustoRateio = s(k.centroRateio);
      l.ValorRateio = k.valorRateio->AsFloat();
    } else {
      l.CentroCustoRateio.clear();
      l.ValorRateio = 0;
    }
    q.Next();
    return true;
  };
}

bool TRapAnalDados::PImprimeConsulta(TConexaoBanco* c, const TFiltroRapAnal& f, TImpressaoRapAnal& imp, int* linhas)
{
  TConsulta q(c);
  PAbre(q, f, true);
  if (linhas) *linhas = q.RecordCount();
  if (q.IsEmpty()) return true;
  return imp.PImprime(FLeitor(q));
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
  qsizetype i = 0;
  return PImprime([&](TLinhaRapAnal& l) {
    if (i >= linhas.size()) return false;
    l = linhas[i++];
    return true;
  });
}

bool TImpressaoRapAnal::interrompe()
{
  if (!FInterromper || !FInterromper()) return false;
  escreve(QString());
  escreve(QStringLiteral("**** RELATORIO INTERROMPIDO PELO USUARIO ****"));
  m_motor->NewPage();
  m_motor->EndDoc();
  return true;
}

bool TImpressaoRapAnal::PImprime(const std::function<bool(TLinhaRapAnal&)>& proxima)
{
  PMontaCabecalho();
  G = M = D = TD = TDe = TJ = TP = R = E = 0;
  m_diaMostrado.clear();
  TLinhaRapAnal atual, seguinte;
  bool tem = proxima(atual);
  if (tem) {
    m_fornQuebra = atual.CodFornec;
    m_vencQuebra = atual.Vencimento;
  }
  // The cost-centre layout prints the shares of a split document together:
  // the shares are read to the document's last one (the rows of one
  // document are consecutive) and their split values summed.
  const bool porDocumento = m_o.Layout == TRapAnalDados::kCentroCusto;
  QList<TLinhaRapAnal> partes;
  while (tem) {
    if (!porDocumento) {
      if (interrompe()) return false;
      PImprimeLinha(atual, true, 0);
      if (aoPasso) aoPasso();
      tem = proxima(atual);
      continue;
    }
    partes.clear();
    partes << atual;
    const QString chave = rna_chave(atual);
    double soma = atual.ValorRateio;
    while ((tem = proxima(seguinte)) && rna_chave(seguinte) == chave) {
      soma += seguinte.ValorRateio;
      partes << seguinte;
    }
    for (qsizetype k = 0; k < partes.size(); ++k) {
      if (interrompe()) return false;
      PImprimeLinha(partes[k], k + 1 == partes.size(), soma);
      if (aoPasso) aoPasso();
    }
    if (tem) std::swap(atual, seguinte);
  }
  PImprimeTotais();
  return true;
}

void TImpressaoRapAnal::PImprimeLinha(const TLinhaRapAnal& l, bool ultimaParte, double somaRateio)
{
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
      const double v = FValorRateio(l, somaRateio);
      const bool ultima = ultimaParte;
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
