#include "receivables/receipts/UReciboLiquidacao.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UCursorEspera.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/funcoes/UFuncoesTexto.h"
#include "core/sessao/UCidades.h"
#include "core/sessao/UFiliais.h"
#include "core/util/UVlrExtenso.h"
#include "finance/chequesrecebidos/UPreterc.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include <QTime>

namespace {

std::function<void(TPrintFast*)>& rcGanchoAntes()
{
  static std::function<void(TPrintFast*)> g;
  return g;
}
std::function<void(TPrintFast*)>& rcGanchoDepois()
{
  static std::function<void(TPrintFast*)> g;
  return g;
}

// A date as dd/mm/yyyy; absent (or the zero date of an empty column) prints nothing.
QString rcData(const QDate& d)
{
  return d.isValid() && d.year() > 1899 ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString rcCidadeFilial(const TDadosRecibo& d)
{
  if (!d.Filial || !d.Filial->GetCidade()) return {};
  return d.Filial->GetCidade()->GetCidade().trimmed();
}

// The lines every kind shares; `a` is the page width.
class TEscritaRecibo {
public:
  TEscritaRecibo(TPrintFast& m, const TDadosRecibo& d, int a) : m(m), d(d), a(a) {}

  void linha(const QString& texto = {}, int coluna = 0) { m.PrintText({}, texto, coluna, true); }
  void texto(const QString& texto, int coluna) { m.PrintText({}, texto, coluna, false); }
  void brancos(int n)
  {
    for (int i = 0; i < n; ++i) linha();
  }

  void endereco()
  {
    if (!d.Pararec.dadosAdicionais()) return;
    const TFiliais* f = d.Filial.get();
    const QString nome = f ? f->GetNomeempresa() : QString();
    QString rua = f ? f->GetEndereco() + QStringLiteral(", ") + f->GetNumero() + QStringLiteral(" - ") + f->GetBairro()
                    : QStringLiteral(",  - ");
    const QString complemento = f ? f->GetComplemento().trimmed() : QString();
    if (!complemento.isEmpty()) rua += QStringLiteral(" - ") + complemento;
    linha(nome);
    linha(rua);
    linha((f ? f->GetEstado() : QString()) + QStringLiteral(" - ") + rcCidadeFilial(d) + QStringLiteral(" - CEP: ") +
          (f ? f->GetCep() : QString()));
    linha(QStringLiteral("Telefone: ") + (f ? f->GetTelefone() : QString()));
    linha(QStringLiteral("E-mail: ") + (f ? f->GetEmail() : QString()));
  }

  // Title, address, declaration, amount, words and the star lines.
  void abertura(const QString& titulo, int colunaTitulo, const QString& declaracao, const QString& importancia,
                int larguraPalavras, int linhasEstrelas, int larguraEstrelas, bool clienteEmColunas = false)
  {
    linha(titulo, colunaTitulo);
    linha();
    endereco();
    linha();
    linha(declaracao);
    if (clienteEmColunas) {
      texto(d.CodCliente, 0);
      linha(d.NomeCliente, 10);
    } else {
      linha(d.CodCliente + QStringLiteral("-") + d.NomeCliente);
    }
    linha(importancia + FValorRecibo(d.ValorPago));
    const QString palavras = FValorExtensoRecibo(d.ValorPago);
    linha(palavras + TPrintFast::ReplicateChar(u'*', larguraPalavras - int(palavras.size())));
    for (int i = 0; i < linhasEstrelas; ++i) linha(TPrintFast::ReplicateChar(u'*', larguraEstrelas));
    linha();
  }

  // Signature, company, user and time; `larguraTraco` is the signature line,
  // `larguraCentro` the width the company lines are centred on.
  void fechamento(const QString& porSerVerdade, int larguraTraco, int larguraCentro, const QString& rotuloCnpj,
                  bool cnpjColunaFixa, bool aparaCnpj, bool imprimeCnpj, int brancosDepois)
  {
    linha();
    linha(porSerVerdade);
    linha();
    linha(FLocalData());
    brancos(4);
    linha(TPrintFast::ReplicateChar(u'_', larguraTraco));
    const QString nome = d.Filial ? d.Filial->GetNomeempresa().trimmed() : QString();
    if (!nome.isEmpty()) {
      linha(nome, std::max(0, (larguraCentro - int(nome.size())) / 2));
      QString cnpj = rotuloCnpj + FFormataCnpjRecibo(d.Filial->GetCgc());
      if (aparaCnpj) cnpj = cnpj.trimmed();
      const int coluna = cnpjColunaFixa ? (larguraCentro - 23) / 2 : (larguraCentro - int(cnpj.size())) / 2;
      if (imprimeCnpj) linha(cnpj, std::max(0, coluna));
    }
    brancos(brancosDepois);
    if (d.Pararec.dadosAdicionais()) {
      linha(QStringLiteral("USUARIO: ") + UsuarioAtual);
      linha(QStringLiteral("HORA: ") + QTime::currentTime().toString(QStringLiteral("hh:mm")));
      linha(QStringLiteral("NÃO É VÁLIDO COMO DOCUMENTO FISCAL"));
    }
  }

  void brinde(const QString& empresa)
  {
    if (empresa != QLatin1String("PURO NINHO TEXTIL")) return;
    brancos(2);
    linha(TPrintFast::ReplicateChar(u'_', a));
    brancos(3);
    linha(QStringLiteral("VIA DE RECEBIMENTO BRINDE"), 15);
    brancos(3);
    texto(QStringLiteral("DOCUMENTO: ") + d.CodDocto.trimmed(), 3);
    linha(QStringLiteral("VALOR: ") + FValorRecibo(d.ValorPago), 32);
    linha();
  }

  void fimPagina()
  {
    if (d.Pararec.FormatoRecibo != 0) brancos(8);
    else m.NewPage();
    m.EndDoc();
  }

  QString FLocalData() const
  {
    const QString dt = FDataExtensoRecibo(d.DtPagamento);
    const QString cidade = rcCidadeFilial(d);
    return cidade.isEmpty() ? dt : (cidade + QStringLiteral(", ") + dt).trimmed();
  }

  static QString FFormataCnpjRecibo(const QString& c)
  {
    return c.mid(0, 2) + QLatin1Char('.') + c.mid(2, 3) + QLatin1Char('.') + c.mid(5, 3) + QLatin1Char('/') +
           c.mid(8, 4) + QLatin1Char('-') + c.mid(12, 2);
  }

  TPrintFast& m;
  const TDadosRecibo& d;
  int a;
};

} // namespace

// ---------------------------------------------------------------- shared

TParametrosRecibo TParametrosRecibo::FLer(TConexaoBanco* conexao)
{
  TParametrosRecibo p;
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT * FROM PARAREC"));
  q.Open();
  if (q.IsEmpty()) return p;
  const auto texto = [&q](const char* c) {
    const QString nome = QString::fromLatin1(c);
    return q.FindField(nome) ? q.FieldByName(nome).AsString().trimmed() : QString();
  };
  p.ImprimeRecibo = texto("IMPRIMERECIBO");
  p.TipoReciboLiquidacao = texto("TIPORECIBOLIQUIDACAO").toInt();
  p.AutenticarDocLiqInd = texto("AUTENTICARDOCLIQIND");
  p.PermiteReimpRecibo = texto("PERMITEREIMPRECIBO");
  p.DadosAdicionais = texto("DADOS_ADICIONAIS_RECIBO_LIQ");
  p.ImprimeCpfCnpj = texto("IMPRIMECPFCNPJDUPLICATARECIBO");
  p.FormatoRecibo = texto("FORMATORECIBO").toInt();
  return p;
}

TDadosRecibo::~TDadosRecibo() = default;
TDadosReciboLote::~TDadosReciboLote() = default;
TDadosReciboValor::~TDadosReciboValor() = default;
TDadosReciboIntegrada::~TDadosReciboIntegrada() = default;

void TDadosReciboLote::PAdicionaDocumento(std::shared_ptr<TDadosRecibo> documento)
{
  ValorDocto += documento->ValorDocto;
  ValorPago += documento->ValorPago;
  JurosMulta += documento->JurosMulta;
  ValorDesconto += documento->ValorDesconto;
  Documentos.append(std::move(documento));
}

QString FDataExtensoRecibo(const QDate& d)
{
  if (!d.isValid()) return {};
  return FZeroEsquerda(QString::number(d.day()), 2) + QStringLiteral(" de ") + TFuncoesTexto::FNomeMes(d.month()) +
         QStringLiteral(" de ") + QString::number(d.year());
}

QString FValorExtensoRecibo(double valor)
{
  TVlrExtenso e;
  e.SetMoedaNoSingular(QStringLiteral("REAL"));
  e.SetMoedaNoPlural(QStringLiteral("REAIS"));
  e.SetValor(std::max(0.0, valor));
  return e.Extenso();
}

QString FValorRecibo(double valor) { return FFormataValor(QStringLiteral(",0.00"), valor).trimmed(); }

// ---------------------------------------------------------------- base

TBaseRecibo::TBaseRecibo(TDadosRecibo* dados)
  : m_dados(dados), m_extenso(std::make_unique<TVlrExtenso>()), m_impressora(std::make_unique<TPrintFast>())
{
  m_extenso->SetMoedaNoSingular(QStringLiteral("REAL"));
  m_extenso->SetMoedaNoPlural(QStringLiteral("REAIS"));
  TPrintFast& m = *m_impressora;
  m.PageHeader = false;
  m.PrinterName = pfEpson9pinos;
  m.PageWidth = 58;
  m.QtLines = 60;
  m.Windows.LineSpace = 20;
  m.Windows.Font = QFont(QStringLiteral("Courier New"));
  m.SetPreview(true);
  m.LoadControlCodes();
}

TBaseRecibo::~TBaseRecibo() = default;

void TBaseRecibo::setGanchos(std::function<void(TPrintFast*)> antes, std::function<void(TPrintFast*)> depois)
{
  rcGanchoAntes() = std::move(antes);
  rcGanchoDepois() = std::move(depois);
}

void TBaseRecibo::PConfigura(int largura, const QString& chave)
{
  m_impressora->PageWidth = largura;
  if (rcGanchoAntes()) rcGanchoAntes()(m_impressora.get());
  m_aberta = FConfiguraImpressao(m_impressora.get(), chave);
  // The settings of the key never change the receipt's own width.
  m_impressora->PageWidth = largura;
}

QString TBaseRecibo::FDia(const QDate& d) const { return FZeroEsquerda(QString::number(d.day()), 2); }
QString TBaseRecibo::FMes(const QDate& d) const { return FZeroEsquerda(QString::number(d.month()), 2); }
QString TBaseRecibo::FAno(const QDate& d) const { return QString::number(d.year()); }

QString TBaseRecibo::PQuebraLinha(QString& texto) const
{
  int p = std::min(int(texto.size()), m_impressora->PageWidth) - 1;
  if (texto.size() <= m_impressora->PageWidth) p = -1;
  while (p >= 0 && texto.at(p) != QLatin1Char(' ')) --p;
  if (p < 0) return {};
  const QString cabeca = texto.left(p);
  texto = texto.mid(p + 1);
  return cabeca;
}

QString TBaseRecibo::FFormataCNPJ(const QString& cnpj) const { return TEscritaRecibo::FFormataCnpjRecibo(cnpj); }

QString TBaseRecibo::FLocalData() const { return TEscritaRecibo(*m_impressora, *m_dados, 0).FLocalData(); }

void TBaseRecibo::PLinha(const QString& texto, int coluna) { m_impressora->PrintText({}, texto, coluna, true); }
void TBaseRecibo::PTexto(const QString& texto, int coluna) { m_impressora->PrintText({}, texto, coluna, false); }

void TBaseRecibo::PTermina()
{
  if (rcGanchoDepois()) rcGanchoDepois()(m_impressora.get());
}

// ---------------------------------------------------------------- individual

TReciboLiquidacaoIndividual::TReciboLiquidacaoIndividual(TDadosRecibo* dados) : TBaseRecibo(dados)
{
  PConfigura(58, QString::fromLatin1(kChave));
}

void TReciboLiquidacaoIndividual::PEscreve(TPrintFast& m, const TDadosRecibo& d, const TEstiloReciboIndividual& estilo)
{
  TEscritaRecibo e(m, d, 58);
  e.abertura(QStringLiteral("RECIBO DE PAGAMENTO"), (58 - 19) / 2, QStringLiteral("Declaramos ter recebido de: "),
             QStringLiteral("a importancia de R$ "), 58, 2, 58, estilo.ClienteEmColunas);
  e.linha(QStringLiteral("Ref. a: "));
  e.linha();
  e.texto(QStringLiteral("Documento"), 3);
  e.texto(QStringLiteral("Data Pagto."), 19);
  e.texto(QStringLiteral("Data Venc."), 33);
  e.linha(QStringLiteral("Data Emissao"), 46);
  e.texto(d.CodDocto.trimmed(), 3);
  e.texto(rcData(d.DtPagamento), 19);
  e.texto(rcData(d.DtVencimento), 33);
  e.linha(rcData(d.DtEmissao), 46);
  e.linha();
  e.texto(QStringLiteral("Vl.Docto"), 3);
  e.texto(QStringLiteral("Juros-Multa"), 15);
  e.texto(QStringLiteral("Desconto"), 29);
  e.linha(QStringLiteral("Vl.Pago"), 42);
  e.texto(FValorRecibo(d.ValorDocto), 3);
  e.texto(FValorRecibo(d.JurosMulta), 15);
  e.texto(FValorRecibo(d.ValorDesconto), 29);
  e.linha(FValorRecibo(d.ValorPago), 42);
  if (d.parcial()) {
    e.linha();
    e.linha(QStringLiteral("Docto. Parcialmente Liquidado "));
  }
  const bool cnpj = !estilo.CnpjPorParametro || d.Pararec.ImprimeCpfCnpj.toUpper() == QLatin1String("S");
  e.fechamento(QStringLiteral("Por ser verdade: "), 58, 58, QStringLiteral("CGC: "), true, false, cnpj, 1);
  e.brinde(estilo.BrindePelaEmpresaRegistrada ? RazaoEmpresa : d.Filial ? d.Filial->GetNomeempresa() : QString());
  e.fimPagina();
}

void TReciboLiquidacaoIndividual::Imprimir()
{
  if (!m_aberta) return;
  TCursorEspera espera;
  PEscreve(*m_impressora, *m_dados, {});
  PTermina();
}

// ---------------------------------------------------------------- batch

TReciboLiquidacaoEmLote::TReciboLiquidacaoEmLote(TDadosReciboLote* dados) : TBaseRecibo(dados)
{
  PConfigura(58, QString::fromLatin1(kChave));
}

namespace {

// A batch is partial when its header or any of its documents is.
bool rcAlgumParcial(const TDadosReciboLote& d)
{
  if (d.parcial()) return true;
  for (const auto& doc : d.Documentos)
    if (doc->parcial()) return true;
  return false;
}

} // namespace

void TReciboLiquidacaoEmLote::Imprimir()
{
  if (!m_aberta) return;
  TCursorEspera espera;
  const auto& d = static_cast<const TDadosReciboLote&>(*m_dados);
  TEscritaRecibo e(*m_impressora, d, 58);
  e.abertura(QStringLiteral("RECIBO DE PAGAMENTO"), (58 - 19) / 2, QStringLiteral("Declaramos ter recebido do cliente: "),
             QStringLiteral("a importancia de R$ "), 58, 2, 58);
  e.linha(QStringLiteral("Ref. a: "));
  e.linha();
  e.texto(QStringLiteral("Documento"), 0);
  e.texto(QStringLiteral("TP"), 15);
  e.texto(QStringLiteral("Emissao"), 20);
  e.texto(QStringLiteral("Vencimento"), 32);
  e.linha(QStringLiteral("Valor"), 44);
  for (const auto& doc : d.Documentos) {
    e.texto(doc->CodDocto.trimmed(), 0);
    e.texto(doc->TipoDocto, 15);
    e.texto(rcData(doc->DtEmissao), 20);
    e.texto(rcData(doc->DtVencimento), 32);
    e.linha(FValorRecibo(doc->ValorPago), 44);
  }
  e.linha();
  e.texto(QStringLiteral("Data de Pagamento:"), 0);
  e.linha(rcData(d.DtPagamento), 20);
  if (rcAlgumParcial(d)) {
    e.linha();
    e.linha(QStringLiteral("Docto. Parcialmente Liquidado "));
  }
  e.fechamento(QStringLiteral("Por ser verdade: "), 58, 58, QStringLiteral("CGC: "), true, false, true, 1);
  e.fimPagina();
  PTermina();
}

// ---------------------------------------------------------------- by value

TReciboLiquidacaoPorValor::TReciboLiquidacaoPorValor(TDadosReciboValor* dados) : TBaseRecibo(dados)
{
  PConfigura(90, QString::fromLatin1(kChave));
}

void TReciboLiquidacaoPorValor::Imprimir()
{
  if (!m_aberta) return;
  TCursorEspera espera;
  const auto& d = static_cast<const TDadosReciboValor&>(*m_dados);
  TEscritaRecibo e(*m_impressora, d, 90);
  e.abertura(QStringLiteral("RECIBO DE PAGAMENTO NUMERO: ") + FZeroEsquerda(d.CodLiqValor, 12), 0,
             QStringLiteral("DECLARAMOS TER RECEBIDO DE: "), QStringLiteral("A IMPORTANCIA DE R$ "), 90, 1, 90);
  e.linha(QStringLiteral("REFERENTE AOS SEGUINTES DOCUMENTOS:"));
  e.linha();
  e.linha(QStringLiteral("DOCUMENTO        EMISSÃO    VENCIMENTO   VLR. ORIG.   VLR. CORR.   VLR. PAGO    VLR.ABERTO"));
  e.linha(TPrintFast::ReplicateChar(u'-', 90));
  const QString mascara = QStringLiteral("###,##0.00");
  TPrintFast& m = *m_impressora;
  for (const auto& doc : d.Documentos) {
    e.texto(doc->TipoDocto, 0);
    e.texto(doc->CodDocto.trimmed(), 3);
    e.texto(rcData(doc->DtEmissao), 17);
    e.texto(rcData(doc->DtVencimento), 28);
    e.texto(m.FormatNumber(mascara, doc->ValorDocto), 41);
    e.texto(m.FormatNumber(mascara, doc->ValorCorrigido), 54);
    e.texto(m.FormatNumber(mascara, doc->ValorPago), 66);
    e.linha(m.FormatNumber(mascara, doc->ValorAberto), 80);
  }
  if (d.Cheques) {
    e.linha();
    e.linha(QStringLiteral("CHEQUES UTILIZADOS:"));
    e.linha();
    e.linha(QStringLiteral("BANCO AGENCIA CONTA           NUM. CHEQUE DATA ENTR.        VALOR"));
    e.linha(TPrintFast::ReplicateChar(u'-', 90));
    for (int i = 0; i < d.Cheques->Count(); ++i) {
      const TPreterc* c = d.Cheques->GetItem(i);
      e.texto(c->GetCodbanco(), 0);
      e.texto(c->GetCodagen(), 6);
      e.texto(c->GetConta(), 14);
      e.texto(c->GetNumcheque(), 30);
      e.texto(rcData(c->GetDt_entrada().date()), 42);
      e.linha(m.FormatNumber(QStringLiteral("#,###,##0.00"), c->GetVlrcheque()), 53);
    }
  }
  e.fechamento(QStringLiteral("POR SER VERDADE: "), 40, 40, QStringLiteral("CGC: "), false, true, true, 2);
  e.fimPagina();
  PTermina();
}

// ---------------------------------------------------------------- integrated

TReciboLiquidacaoIntegrada::TReciboLiquidacaoIntegrada(TDadosReciboIntegrada* dados) : TBaseRecibo(dados)
{
  PConfigura(50, QString::fromLatin1(kChave));
}

void TReciboLiquidacaoIntegrada::Imprimir()
{
  if (!m_aberta) return;
  TCursorEspera espera;
  const auto& d = static_cast<const TDadosReciboIntegrada&>(*m_dados);
  TEscritaRecibo e(*m_impressora, d, 50);
  e.abertura(QStringLiteral("RECIBO DE PAGAMENTO"), 50 / 4, QStringLiteral("Declaramos ter recebido de: "),
             QStringLiteral("a importancia de R$ "), 50, 2, 50);
  TPrintFast& m = *m_impressora;
  const QString traco = TPrintFast::ReplicateChar(u'-', 50);
  e.linha(QStringLiteral("Ref. ao pagamento do(s) titulo(s):"));
  e.linha();
  e.linha(QStringLiteral("Documento       Tp Emissão    Vencimento  Vlr Docto"));
  e.linha(QStringLiteral("                        Vlr Juros          Vlr Pago"));
  for (const auto& doc : d.Documentos) {
    e.linha(traco);
    e.texto(doc->CodDocto.trimmed(), 0);
    e.texto(doc->TipoDocto, 16);
    e.texto(rcData(doc->DtEmissao), 19);
    e.texto(rcData(doc->DtVencimento), 30);
    e.linha(m.FormatNumber(QStringLiteral("##,##0.00"), doc->ValorDocto), 41);
    e.texto(m.FormatNumber(QStringLiteral("##,###,##0.00"), doc->JurosMulta), 20);
    e.linha(m.FormatNumber(QStringLiteral("##,##0.00"), doc->ValorPago), 41);
  }
  e.linha(traco);
  e.linha();
  e.linha(QStringLiteral("Data do pagamento: ") + rcData(d.DtPagamento));
  if (d.Cheques) {
    e.linha();
    e.linha(QStringLiteral("Recibo só terá validade após compensação do cheque"));
    e.linha(QStringLiteral("Banco    Agência    Conta    Número          Valor"));
    e.linha(traco);
    for (int i = 0; i < d.Cheques->Count(); ++i) {
      const TPreterc* c = d.Cheques->GetItem(i);
      e.texto(c->GetCodbanco(), 0);
      e.texto(c->GetCodagen(), 9);
      e.texto(c->GetConta(), 20);
      e.texto(c->GetNumcheque(), 29);
      e.linha(m.FormatNumber(QStringLiteral("##,##0.00"), c->GetVlrcheque()), 41);
    }
    e.linha();
    e.linha(QStringLiteral("CNPJ/CPF Sacado"));
    for (int i = 0; i < d.Cheques->Count(); ++i) {
      const TPreterc* c = d.Cheques->GetItem(i);
      e.texto(c->GetCgccpf(), 0);
      e.linha(c->GetSacado(), 20);
    }
  }
  e.fechamento(QStringLiteral("Por ser verdade: "), 50, 50, QStringLiteral("CNPJ: "), false, false, true, 1);
  e.fimPagina();
  PTermina();
}
