#include "receivables/bankreturn/URetornosAntigos.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "payables/comum/UApoioLiquidacao.h"
#include "receivables/bankreturn/UArquivoRetorno.h"
#include "receivables/bankreturn/UBuscaTituloRetorno.h"
#include "receivables/bankreturn/UMsgRejeicao.h"
#include "receivables/bankreturn/UProcessaRetorno.h"
#include <QDate>
#include <functional>

namespace {

using A = TArquivoRetorno;
using TResultado = TProcessaRetornoBO::TLiquidacaoDocumento;

const QString kOaNaoEncontrado = QStringLiteral("Registro não encontrado no sistema - ");
const QString kOaNaoLocalizado =
  QStringLiteral("Liquidação não realizada. Documento não localizado no banco de dados");
const QString kOaJaLiquidado = QStringLiteral("Documento já liquidado no banco de dados.");
const QString kOaSemGravacao = QStringLiteral("NOSSO NÚMERO NÃO FOI GRAVADO NO TÍTULO");
const QString kOaSemCliente = QStringLiteral("CLIENTE NAO IDENTIFICADO");
const QString kOaClienteNaoLocalizado = QStringLiteral("CLIENTE NAO LOCALIZADO");

QString oaTexto(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// An amount of N digits with two implied decimals. Blank is 0; anything but
// digits (the locale's thousands dots aside) stops the run, which is rolled back.
double oaValor(const QString& linha, int inicio, int fim)
{
  QString c = A::Campo(linha, inicio, fim).trimmed();
  c.remove(QLatin1Char('.'));
  if (c.isEmpty()) return 0;
  for (const QChar ch : c)
    if (!ch.isDigit())
      throw EErro(QStringLiteral("Valor inválido no arquivo retorno: \"") + A::Campo(linha, inicio, fim) +
                  QStringLiteral("\" (colunas ") + QString::number(inicio) + QStringLiteral(" a ") +
                  QString::number(fim) + QStringLiteral(")."));
  return FArredonda(c.toDouble() / 100.0, 2);
}

QString oaData8(const QString& linha, int inicio) { return A::Data(linha, inicio, inicio + 7); }

// A date of the file when valid; otherwise `padrao`.
QString oaDataOu(const QString& texto, const QString& padrao)
{
  const QDate d = FDataRetorno(texto);
  return d.isValid() ? oaTexto(d) : padrao;
}

// The number with a dash before its check digit ("1234567" -> "123456-7").
QString oaComTraco(const QString& nossoNumero)
{
  const QString n = nossoNumero.trimmed();
  return n.isEmpty() ? n : n.left(n.size() - 1) + QLatin1Char('-') + n.right(1);
}

QString oaSemTraco(QString conta) { return conta.remove(QLatin1Char('-')); }

// A refusal by the header or the account: an information box, after which
// the bank's code takes the focus.
void oaInformacao(TContextoRetorno& ctx, const QString& mensagem)
{
  if (ctx.contaNaoLocalizada) ctx.contaNaoLocalizada(mensagem);
  else ctx.aviso(mensagem);
}

// The branch's account of the bank that `confere` accepts (by its number
// without dashes) becomes the run's; false after the account message.
bool oaIdentificaConta(TContextoRetorno& ctx, const QString& contaArquivo, const QString& agenciaArquivo,
                       const std::function<bool(const QString&)>& confere)
{
  TTituloRetorno& t = ctx.bo.Titulo();
  TConsulta q(ctx.bo.Conexao());
  q.setSQL(QStringLiteral("SELECT CODEMPRESA, CONTA, CODAGEN FROM CONTAS WHERE CODBANCO = :CodBanco AND CODEMPRESA = "
                          ":CodEmpresa ORDER BY CODAGEN, CONTA"));
  q.ParamByName(QStringLiteral("CodBanco")).setAsString(ctx.codBanco);
  q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(ctx.codEmpresa);
  for (q.Open(); !q.Eof(); q.Next()) {
    if (!confere(oaSemTraco(lqCampo(q, "CONTA")))) continue;
    t.EmpresaConta = t.EmpresaContaTarifa = lqCampo(q, "CODEMPRESA");
    t.NumeroConta = t.NumeroContaTarifa = lqCampo(q, "CONTA");
    t.AgenciaConta = t.AgenciaContaTarifa = lqCampo(q, "CODAGEN");
    return true;
  }
  oaInformacao(ctx, QStringLiteral("A conta ") + contaArquivo + QStringLiteral(" e/ou agência ") + agenciaArquivo +
            QStringLiteral(" deste retorno ") + QLatin1Char('\r') +
            QStringLiteral("não foram localizadas para a empresa/filial selecionada \"") + ctx.codEmpresa +
            QStringLiteral("\"."));
  if (ctx.recusaBanco) ctx.recusaBanco();
  return false;
}

bool oaRecusa(TContextoRetorno& ctx, const QString& linhaLayout)
{
  oaInformacao(ctx, FMsgArquivoInvalido(linhaLayout));
  if (ctx.recusaBanco) ctx.recusaBanco();
  return false;
}

// The receivable's nosso número, once the bank confirmed its entry.
void oaGravaNossoNumero(TProcessaRetornoBO& bo, const QString& nossoNumero)
{
  const TTituloRetorno& t = bo.Titulo();
  TConsulta q(bo.Conexao());
  q.setSQL(QStringLiteral("UPDATE DOCUREC SET NOSSONUMERO = :PNossoNumero WHERE CODEMPRESA = :PCodEmpresa AND "
                          "CODCLIENTE = :PCodCliente AND TIPODOCTO = :PTipoDocto AND CODDOCTO = :PCodDocto"));
  q.ParamByName(QStringLiteral("PNossoNumero")).setAsString(nossoNumero);
  q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(t.EmpresaDoc);
  q.ParamByName(QStringLiteral("PCodCliente")).setAsString(t.ClienteDoc);
  q.ParamByName(QStringLiteral("PTipoDocto")).setAsString(t.TipoDoctoDoc);
  q.ParamByName(QStringLiteral("PCodDocto")).setAsString(t.CodDoctoDoc);
  q.ExecSQL();
}

void oaLimpaChaves(TTituloRetorno& t)
{
  t.EmpresaDoc.clear();
  t.ClienteDoc.clear();
  t.TipoDoctoDoc.clear();
  t.CodDoctoDoc.clear();
}

// ---------------------------------------------------------------------------
// CNAB 400: bank 0409, bank 0356 and bank 0104 model 2.

enum class TLayout400 { Unibanco, Caixa2, Real };

// One detail as read.
struct TDetalhe400 {
  QString codigo, motivos, cliente, tipo, documento, usoEmpresa, documentoArquivo, nossoNumero;
  QString dtOcorrencia, dtVencimento, dtCreditoArquivo;
  double face = 0, tarifa = 0, desconto = 0, abatimento = 0, pago = 0, juros = 0;
};

struct TCorrida400 {
  TContextoRetorno& ctx;
  TLayout400 layout;
  bool ceret = false;
  QString dataSessao;
  QString dataLiquidacao;   // fixed once, at the first detail with an occurrence date
  TBuscaTituloRetorno busca;

  TCorrida400(TContextoRetorno& c, TLayout400 l)
      : ctx(c), layout(l), dataSessao(oaTexto(c.bo.DataMovimento())),
        busca(c.bo.Conexao(), c.codEmpresa, RazaoEmpresa)
  {
  }

  TDetalhe400 le(const QString& l) const
  {
    TDetalhe400 d;
    d.codigo = A::Campo(l, 109, 110);
    d.dtOcorrencia = A::Data(l, 111, 116);
    d.dtVencimento = A::Data(l, 147, 152);
    d.face = oaValor(l, 153, 165);
    d.tarifa = oaValor(l, 176, 188);
    d.pago = oaValor(l, 254, 266);
    d.juros = oaValor(l, 267, 279);
    d.documentoArquivo = A::Campo(l, 117, 126);
    switch (layout) {
    case TLayout400::Unibanco:
      d.desconto = FArredonda(oaValor(l, 228, 240) + oaValor(l, 241, 253), 2);
      if (ceret) {
        d.nossoNumero = A::Campo(l, 63, 77);
        d.documentoArquivo = d.nossoNumero;
        d.motivos = A::Campo(l, 378, 385);
      } else {
        d.tarifa = FArredonda(d.tarifa + oaValor(l, 189, 201), 2);
        d.tipo = A::Campo(l, 38, 39);
        d.cliente = A::Campo(l, 40, 47);
        d.documento = A::Campo(l, 49, 63).trimmed();
        d.nossoNumero = A::Campo(l, 127, 137);
        d.motivos = A::Campo(l, 380, 385);
      }
      break;
    case TLayout400::Caixa2:
      d.cliente = A::Campo(l, 38, 45);
      d.tipo = A::Campo(l, 46, 47);
      d.documento = A::Campo(l, 48, 62).trimmed();
      d.usoEmpresa = A::Campo(l, 38, 62);
      d.nossoNumero = A::Campo(l, 63, 73);
      d.motivos = A::Campo(l, 80, 82);
      d.abatimento = oaValor(l, 228, 240);
      d.desconto = oaValor(l, 241, 253);
      d.dtCreditoArquivo = A::Data(l, 294, 299);
      break;
    case TLayout400::Real:
      d.tipo = A::Campo(l, 38, 39);
      d.cliente = A::Campo(l, 40, 47);
      d.documento = A::Campo(l, 49, 62).trimmed();
      d.usoEmpresa = A::Campo(l, 38, 62);
      d.nossoNumero = A::Campo(l, 65, 71);
      d.motivos = A::Campo(l, 342, 391).trimmed();
      d.abatimento = oaValor(l, 228, 240);
      d.desconto = oaValor(l, 241, 253);
      d.dtCreditoArquivo = A::Data(l, 296, 301);
      break;
    }
    return d;
  }

  // The number the occurrence records carry.
  QString nossoNumeroRegistro(const TDetalhe400& d) const
  {
    return layout == TLayout400::Real ? d.nossoNumero.trimmed() : oaComTraco(d.nossoNumero);
  }

  // A row of the run's tables with the detail's dates and amounts.
  static TLinhaOcorrenciaRetorno linha(const TDetalhe400& d, const QString& empresa, const QString& documento,
                                       const QString& nossoNumero)
  {
    TLinhaOcorrenciaRetorno l;
    l.CodEmpresa = empresa;
    l.Documento = documento;
    l.NossoNumero = nossoNumero;
    l.Dt_Vencimento = d.dtVencimento;
    l.Dt_Ocorrencia = d.dtOcorrencia;
    l.ValorPago = d.pago;
    l.ValorLiquido = d.face;
    l.Desconto = d.desconto;
    l.Acrescimos = d.juros;
    return l;
  }

  void ocorrencia(const TDetalhe400& d, const QString& tipo, const QString& motivo, const QString& documento,
                  const QString& cliente)
  {
    TLinhaOcorrenciaRetorno l = linha(d, ctx.codEmpresa, documento, nossoNumeroRegistro(d));
    l.TipoOcorre = tipo;
    l.Motivo = motivo;
    l.Desconto = FArredonda(d.desconto + d.abatimento, 2);
    ctx.bo.PGravaOcorrencia(l, cliente);
  }

  // A title of bank 0356 that was not processed.
  void naoProcessado(const TDetalhe400& d, const QString& nome)
  {
    TLinhaOcorrenciaRetorno l = linha(d, QStringLiteral("  "), d.documento, oaComTraco(d.nossoNumero));
    l.Nome = nome;
    ctx.bo.TabelasDaCorrida().NaoProcessados.append(l);
  }

  QString nomeCandidato(int tamanho, const QString& padrao)
  {
    const TCandidatoTitulo* c = busca.Candidato();
    return c ? ctx.bo.FNomeCliente(c->CodCliente, tamanho, padrao) : padrao;
  }

  // The header, its second line and the account; false after the message.
  bool inicia()
  {
    TTituloRetorno& t = ctx.bo.Titulo();
    const QString h = ctx.arquivo.Linha(0);
    const QString segunda = ctx.arquivo.Linha(1);
    const QString banco = A::CodigoBanco(h, 77, 79);
    const QString retorno = A::Campo(h, 3, 9);
    bool ok = segunda.startsWith(QLatin1Char('1'));
    QString linhaLayout;
    switch (layout) {
    case TLayout400::Unibanco:
      linhaLayout = QStringLiteral("Arquivo inválido para o layout do Unibanco.");
      t.NomeBancoArquivo = A::Campo(h, 80, 87).trimmed();
      ok = ok && banco == QLatin1String("0409") && retorno == QLatin1String("RETORNO") &&
           t.NomeBancoArquivo.toUpper().contains(QLatin1String("UNIBANCO"));
      ceret = A::Campo(h, 115, 119).toUpper() == QLatin1String("CERET");
      break;
    case TLayout400::Caixa2:
      linhaLayout = QStringLiteral("Arquivo inválido para o layout da Caixa Econ. Federal.");
      t.NomeBancoArquivo = A::Campo(h, 80, 94).trimmed();
      ok = ok && banco == QLatin1String("0104") &&
           (retorno == QLatin1String("RETORNO") || retorno == QLatin1String("R.TESTE")) &&
           t.NomeBancoArquivo == QLatin1String("C ECON FEDERAL");
      break;
    case TLayout400::Real:
      linhaLayout = QStringLiteral("Arquivo inválido para o layout do Bco. Real");
      t.NomeBancoArquivo = A::Campo(h, 80, 89).trimmed();
      ok = ok && banco == QLatin1String("0356") && retorno == QLatin1String("RETORNO") &&
           t.NomeBancoArquivo.toUpper().contains(QLatin1String("BANCO REAL"));
      break;
    }
    if (!ok) return oaRecusa(ctx, linhaLayout);
    t.CodBancoArquivo = banco;
    // The header's date (the session's when it is not one) dates the run's
    // tariffs and its single bank movement.
    t.DataLiquidacao = oaDataOu(A::Data(h, 95, 100), dataSessao);
    t.LiquidacaoCnab400 = true;

    // Where the second line has the account and the agency.
    struct TColunas {
      int conta, contaFim, agencia, agenciaFim;
    };
    const TColunas k = layout == TLayout400::Caixa2 ? TColunas{34, 41, 27, 30}
                       : layout == TLayout400::Real ? TColunas{24, 30, 19, 22}
                                                    : TColunas{22, 27, 18, 21};
    const QString conta = A::Campo(segunda, k.conta, k.contaFim);
    return oaIdentificaConta(ctx, conta, A::Campo(segunda, k.agencia, k.agenciaFim),
                             [&](const QString& c) { return c.contains(conta); });
  }

  void detalhe(const QString& linha)
  {
    TProcessaRetornoBO& bo = ctx.bo;
    TTituloRetorno& t = bo.Titulo();
    const TDetalhe400 d = le(linha);
    const TDm1& dm = bo.Dm1();

    if (dataLiquidacao.isEmpty() && d.dtOcorrencia != QLatin1String("00/00/00"))
      dataLiquidacao = dm.UsarDtMov ? dataSessao : oaDataOu(d.dtOcorrencia, dataSessao);
    if (dm.UsarDtCredLiq == 1) {
      if (layout == TLayout400::Unibanco) {
        t.DtCredito = dataLiquidacao;
      } else if (layout == TLayout400::Caixa2) {
        // The credit date moves the settlement date from this detail on.
        t.DtCredito = oaDataOu(d.dtCreditoArquivo, dataLiquidacao);
        dataLiquidacao = t.DtCredito;
      } else {
        t.DtCredito = oaDataOu(d.dtCreditoArquivo, dataSessao);
      }
    }

    t.PLimpaTitulo();
    t.DtMovimento = dataLiquidacao.isEmpty() ? dataSessao : dataLiquidacao;
    t.CodOcorrencia = d.codigo;
    t.Motivos = d.motivos;
    t.NossoNumero = d.nossoNumero.trimmed();
    t.SeuNumero = d.documentoArquivo;
    t.DtOcorrencia = d.dtOcorrencia;
    t.DtVencimento = d.dtVencimento;
    t.VlrTarifa = d.tarifa;
    t.VlrTitulo = t.VlrLiquido = d.face;
    t.VlrPago = d.pago;
    t.VlrJuros = d.juros;
    t.VlrDesconto = d.desconto;
    t.VlrAbatimento = d.abatimento;
    t.PagoEmCartorio = false;
    oaLimpaChaves(t);
    t.EmpresaDoc = ctx.codEmpresa;

    const bool achou = busca.FBuscaTitulo(t, d.cliente, d.tipo, d.nossoNumero, d.documento);
    if (!achou) {
      // The tariff of a title the branch does not have is the bank's all the
      // same: it stays under the file's key (and is debited), with no
      // collection expense unless that key is a receivable.
      t.ClienteDoc = d.cliente.trimmed();
      t.TipoDoctoDoc = d.tipo.trimmed();
      t.CodDoctoDoc = d.documento;
    }
    // The candidate's customer, read before another lookup replaces it.
    const QString cliente = achou ? t.ClienteDoc : d.cliente;
    bo.PTarifaTitulo();

    const QString& c = d.codigo;
    const bool unibanco = layout == TLayout400::Unibanco, caixa = layout == TLayout400::Caixa2,
               real = layout == TLayout400::Real;
    if ((unibanco || real) && c == QLatin1String("02")) {
      ++bo.QtdConfirmados;
      const bool confirmado = busca.FBuscaTitulo(t, d.cliente, d.tipo, QString(), d.documento);
      if (confirmado) {
        oaGravaNossoNumero(bo, d.nossoNumero);
      } else {
        const QString texto = unibanco ? d.tipo + d.cliente + QLatin1Char('*') + d.documento : d.usoEmpresa;
        ocorrencia(d, QStringLiteral("1"), kOaNaoEncontrado + texto, unibanco ? d.documentoArquivo : d.documento,
                   d.cliente);
        if (real) naoProcessado(d, kOaSemGravacao);
      }
    } else if (caixa && c == QLatin1String("01")) {
      if (achou) {
        ++bo.QtdConfirmados;
        oaGravaNossoNumero(bo, d.nossoNumero);
      } else {
        ocorrencia(d, QStringLiteral("1"), kOaNaoEncontrado + d.usoEmpresa, d.documentoArquivo, d.cliente);
      }
    } else if (((unibanco || real) && c == QLatin1String("03")) || (caixa && c == QLatin1String("99"))) {
      const QString texto = bo.MsgRejeicao ? bo.MsgRejeicao(d.motivos, ctx.codBanco) : TProcessaRetornoBO::FMsgRejeicaoPadrao();
      ocorrencia(d, QStringLiteral("2"), texto, real ? d.documento : d.documentoArquivo, cliente);
      if (real) {
        TLinhaRejeicaoRetorno r;
        r.CodEmpresa = QStringLiteral("  ");
        r.Documento = d.documento;
        r.NossoNumero = oaComTraco(d.nossoNumero);
        r.Motivo = texto;
        bo.TabelasDaCorrida().Rejeitados.append(r);
      }
    } else if (real && c == QLatin1String("05")) {
      ocorrencia(d, QStringLiteral("5"), QStringLiteral(" "), d.documento, cliente);
      naoProcessado(d, nomeCandidato(47, kOaClienteNaoLocalizado));
    } else if ((unibanco && (c == QLatin1String("06") || c == QLatin1String("07") || c == QLatin1String("08"))) ||
               (caixa && (c == QLatin1String("21") || c == QLatin1String("22"))) || (real && c == QLatin1String("06"))) {
      if (!achou) {
        ocorrencia(d, QStringLiteral("3"), kOaNaoLocalizado, real ? d.documento : d.documentoArquivo, d.cliente);
        if (real) naoProcessado(d, nomeCandidato(47, kOaClienteNaoLocalizado));
        return;
      }
      // The number kept on the receivable: bank 0104 writes it with its dash.
      t.NossoNumero = caixa ? oaComTraco(d.nossoNumero) : d.nossoNumero;
      const QString documento = t.CodDoctoDoc, doCliente = t.ClienteDoc;
      const TResultado r = bo.PLiquidaDocumento(false);
      if (r == TResultado::Liquidado)
        ocorrencia(d, QStringLiteral("4"), QStringLiteral(" "), documento, doCliente);
      else if (r == TResultado::JaLiquidado)
        ocorrencia(d, QStringLiteral("3"), kOaJaLiquidado, documento, doCliente);
    } else if (real && c == QLatin1String("25")) {
      TLinhaCartorioRetorno l;
      l.CodEmpresa = ctx.codEmpresa;
      l.Documento = d.documento;
      l.NossoNumero = oaComTraco(d.nossoNumero);
      l.Motivo = nomeCandidato(47, kOaSemCliente);
      bo.TabelasDaCorrida().Cartorios.append(l);
    }
  }

  bool executa()
  {
    if (layout == TLayout400::Caixa2 && !FAbreArquivoRetorno(ctx, 400)) return false;
    if (!inicia()) return false;
    const int total = ctx.arquivo.Quantidade();
    for (int i = 0; i < total; ++i) {
      if (ctx.progresso) ctx.progresso(i);
      const QString linha = ctx.arquivo.Linha(i);
      if (linha.startsWith(QLatin1Char('1'))) detalhe(linha);
    }
    if (ctx.progresso) ctx.progresso(total);
    ctx.bo.PGravaMoviBanPendente();
    return true;
  }
};

// ---------------------------------------------------------------------------
// CNAB 240: bank 0104 models 9 and 8.

bool oaCaixa240(TContextoRetorno& ctx, int modelo)
{
  if (!FAbreArquivoRetorno(ctx, 240)) return false;
  TProcessaRetornoBO& bo = ctx.bo;
  TTituloRetorno& t = bo.Titulo();
  const TDm1& dm = bo.Dm1();
  const QString dataSessao = oaTexto(bo.DataMovimento());
  t.DtCredito.clear();

  const QString h = ctx.arquivo.Linha(0);
  t.NomeBancoArquivo = A::Campo(h, 103, 132).trimmed();
  if (A::CodigoBanco(h, 1, 3) != QLatin1String("0104") || A::Campo(h, 4, 7) != QLatin1String("0000") ||
      A::Campo(h, 8, 8) != QLatin1String("0") ||
      (t.NomeBancoArquivo != QLatin1String("C ECON FEDERAL") &&
       t.NomeBancoArquivo != QLatin1String("CAIXA ECONOMICA FEDERAL")))
    return oaRecusa(ctx, QStringLiteral("Arquivo inválido para o layout da Cxa Economica Federal."));
  t.CodBancoArquivo = QStringLiteral("0104");
  bo.PDataArquivoTarifas(oaData8(h, 144));

  // The branch's collection parameters of the bank.
  QList<QPair<QString, QString>> parametros;   // agreement, account
  {
    TConsulta q(bo.Conexao());
    q.setSQL(QStringLiteral("SELECT NOCONVENIO, CONTA FROM PARAMREM WHERE CODEMPRESA = :CodEmpresa AND CODBANCO = "
                            ":CodBanco ORDER BY AGENCIA, CONTA"));
    q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(ctx.codEmpresa);
    q.ParamByName(QStringLiteral("CodBanco")).setAsString(QStringLiteral("0104"));
    for (q.Open(); !q.Eof(); q.Next()) parametros.append({lqCampo(q, "NOCONVENIO"), lqCampo(q, "CONTA")});
  }
  const auto contaDosParametros = [&](const QString& conta, const std::function<bool(const QString&)>& convenio) {
    for (const auto& [noConvenio, contaParam] : parametros)
      if (convenio(noConvenio) && !contaParam.isEmpty() && conta.contains(contaParam)) return true;
    return false;
  };
  bool contaOk = false;
  if (modelo == 9) {
    const QString convenio = A::Campo(h, 59, 64);
    contaOk = oaIdentificaConta(ctx, convenio, A::Campo(h, 53, 58), [&](const QString& c) {
      return contaDosParametros(c, [&](const QString& n) { return n == convenio; });
    });
  } else {
    const QString campo = A::Campo(h, 63, 70);
    bool numerico = !campo.trimmed().isEmpty();
    for (const QChar ch : campo.trimmed()) numerico = numerico && ch.isDigit();
    if (!numerico)
      throw EErro(QStringLiteral("Conta inválida no cabeçalho do arquivo retorno: \"") + campo + QStringLiteral("\"."));
    const QString semZeros = QString::number(campo.trimmed().toLongLong());
    contaOk = oaIdentificaConta(ctx, campo, A::Campo(h, 54, 57), [&](const QString& c) {
      return (semZeros != QLatin1String("0") && c.contains(semZeros)) ||
             contaDosParametros(c, [&](const QString& n) { return n.rightJustified(8, QLatin1Char('0')) == campo; });
    });
  }
  if (!contaOk) return false;

  TBuscaTituloRetorno busca(bo.Conexao(), ctx.codEmpresa, RazaoEmpresa);
  TTabelasRetorno& tab = bo.TabelasDaCorrida();
  const QString semCliente = kOaSemCliente;
  const int total = ctx.arquivo.Quantidade();
  for (int i = 2; i < total;) {
    if (ctx.progresso) ctx.progresso(i);
    const QString linhaT = ctx.arquivo.Linha(i);
    if (A::Campo(linhaT, 14, 14) != QLatin1String("T")) {
      ++i;
      continue;
    }
    // A title is its segment T and the segment U after it.
    const QString u = A::Campo(ctx.arquivo.Linha(i + 1), 14, 14) == QLatin1String("U") ? ctx.arquivo.Linha(i + 1)
                                                                                       : QString();
    i += u.isNull() ? 1 : 2;

    const QString codigo = A::Campo(linhaT, 16, 17);
    const QString nossoNumero = modelo == 9 ? A::Campo(linhaT, 39, 57) : A::Campo(linhaT, 47, 57);
    const QString seuNumero = A::Campo(linhaT, 59, 73).trimmed();
    const QString documento = QStringLiteral("5") + A::Campo(linhaT, 59, 67) + QLatin1Char('-') + A::Campo(linhaT, 68, 68);
    const QString vencimento = oaData8(linhaT, 74);
    const QString dtOcorrencia = oaData8(u, 138);

    t.PLimpaTitulo();
    t.CodOcorrencia = codigo;
    t.Motivos = A::Campo(linhaT, 214, 223);
    t.NossoNumero = nossoNumero;
    t.SeuNumero = seuNumero;
    t.DtVencimento = vencimento;
    t.DtOcorrencia = dtOcorrencia;
    t.DtMovimento = dm.UsarDtMov ? dataSessao : oaDataOu(dtOcorrencia, dataSessao);
    if (dm.UsarDtCredLiq == 1) t.DtCredito = oaDataOu(oaData8(u, 146), dataSessao);
    t.VlrJuros = oaValor(u, 18, 32);
    t.VlrDesconto = oaValor(u, 33, 47);
    t.VlrPago = oaValor(u, 78, 92);
    t.VlrLiquido = oaValor(u, 93, 107);
    t.PagoEmCartorio = false;
    oaLimpaChaves(t);
    t.EmpresaDoc = ctx.codEmpresa;

    const QString tarifa = A::Campo(linhaT, 199, 213);
    if (!tarifa.trimmed().isEmpty()) {
      t.VlrTarifa = oaValor(TBuscaTituloRetorno::FZeroSeVazio(tarifa), 1, 15);
      if (t.VlrTarifa > 0 && !busca.FBuscaTituloCaixa(t, linhaT, nossoNumero)) oaLimpaChaves(t);
      bo.PTarifaTitulo();
    }

    const auto naoProcessado = [&](const QString& nome) {
      TLinhaOcorrenciaRetorno l;
      l.CodEmpresa = QStringLiteral("  ");
      l.Documento = seuNumero;
      l.NossoNumero = nossoNumero;
      l.Nome = nome;
      l.Dt_Vencimento = vencimento;
      l.Dt_Ocorrencia = dtOcorrencia;
      l.ValorPago = t.VlrPago;
      l.ValorLiquido = t.VlrLiquido;
      l.Desconto = t.VlrDesconto;
      l.Acrescimos = t.VlrJuros;
      tab.NaoProcessados.append(l);
    };
    const auto nomeCandidato = [&](const QString& padrao) {
      const TCandidatoTitulo* c = busca.Candidato();
      return c ? bo.FNomeCliente(c->CodCliente, 47, padrao) : padrao;
    };

    if (codigo == QLatin1String("02")) {
      ++bo.QtdConfirmados;
      if (busca.FBuscaTituloCaixa(t, linhaT, nossoNumero))
        oaGravaNossoNumero(bo, nossoNumero.trimmed());
      else
        naoProcessado(kOaSemGravacao);
    } else if (codigo == QLatin1String("03")) {
      TLinhaRejeicaoRetorno r;
      r.CodEmpresa = ctx.codEmpresa;
      r.Documento = documento;
      r.NossoNumero = nossoNumero;
      r.Motivo = bo.MsgRejeicao ? bo.MsgRejeicao(t.Motivos, ctx.codBanco) : TProcessaRetornoBO::FMsgRejeicaoPadrao();
      tab.Rejeitados.append(r);
    } else if (codigo == QLatin1String("23")) {
      TLinhaCartorioRetorno l;
      l.CodEmpresa = ctx.codEmpresa;
      l.Documento = documento;
      l.NossoNumero = nossoNumero;
      l.Motivo = busca.FBuscaTituloCaixa(t, linhaT, nossoNumero) ? bo.FNomeCliente(t.ClienteDoc, 47, semCliente)
                                                                  : semCliente;
      tab.Cartorios.append(l);
    } else if (codigo == QLatin1String("25")) {
      // Protested and written off: only an open receivable.
      if (busca.FBuscaTituloCaixa(t, linhaT, nossoNumero) && busca.Candidato() &&
          busca.Candidato()->Situacao == QLatin1String("1"))
        bo.PProtestaDocumento();
    } else if (codigo == QLatin1String("06") || codigo == QLatin1String("17")) {
      if (!busca.FBuscaTituloCaixa(t, linhaT, nossoNumero)) {
        naoProcessado(nomeCandidato(kOaClienteNaoLocalizado));
        continue;
      }
      t.PagoEmCartorio = t.Motivos.contains(QLatin1String("08")) && dm.FormaCartorioExiste;
      bo.PLiquidaDocumento(true, true);
    }
  }
  if (ctx.progresso) ctx.progresso(total);
  bo.PGravaMoviBanPendente();
  return true;
}

} // namespace

QString FMsgArquivoInvalido(const QString& linhaLayout)
{
  return QStringList{QStringLiteral("Não é possível fazer o processamento deste arquivo."), linhaLayout,
                     QStringLiteral("Verifique se este arquivo já foi processado."),
                     QStringLiteral("Em caso de dúvidas favor ligar para a ZIV Informática.")}
    .join(QLatin1Char('\r'));
}

bool FProcessaRetornoUnibanco(TContextoRetorno& ctx) { return TCorrida400(ctx, TLayout400::Unibanco).executa(); }
bool FProcessaRetornoCaixaModelo2(TContextoRetorno& ctx) { return TCorrida400(ctx, TLayout400::Caixa2).executa(); }
bool FProcessaRetornoReal(TContextoRetorno& ctx) { return TCorrida400(ctx, TLayout400::Real).executa(); }
bool FProcessaRetornoCaixaModelo9(TContextoRetorno& ctx) { return oaCaixa240(ctx, 9); }
bool FProcessaRetornoCaixaModelo8(TContextoRetorno& ctx) { return oaCaixa240(ctx, 8); }

bool FProcessaRetornoCaixa(TContextoRetorno& ctx)
{
  const TLeitorRetorno* leitor = FLeitorRetorno(QStringLiteral("0104/") + QString::number(ctx.modeloParamRem));
  return leitor && (*leitor)(ctx);
}

void PRegistraRetornosAntigos()
{
  PRegistraLeitorRetorno(QStringLiteral("0409"), FProcessaRetornoUnibanco);
  PRegistraLeitorRetorno(QStringLiteral("0356"), FProcessaRetornoReal);
  PRegistraLeitorRetorno(QStringLiteral("0104/2"), FProcessaRetornoCaixaModelo2);
  PRegistraLeitorRetorno(QStringLiteral("0104/8"), FProcessaRetornoCaixaModelo8);
  PRegistraLeitorRetorno(QStringLiteral("0104/9"), FProcessaRetornoCaixaModelo9);
}
