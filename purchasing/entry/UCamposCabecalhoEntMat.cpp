/*
 * Checks the header fields of a material entry invoice, as the user leaves them and again at
 * confirmation, and writes access key and supplier changes to NFENTRCMAT. The field methods work
 * on the texts in m_v, take the mode from m_estado.Opcao and answer with a TRespostaCab that
 * accepts, refuses or adds warnings. They also pass data on through m_estado: CodFornecExit2 and
 * NumeroNfExit2 each write one half of ChaveRateio. FValidaCabecalho runs the same methods in a
 * fixed order with m_ctx.confirmacao set, which turns off their filling-in of other fields, and
 * stops at the first refusal.
 */
#include "purchasing/entry/UCamposCabecalhoEntMat.h"
#include <functional>
#include <optional>
#include <vector>
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBD.h"
#include "core/bd/UTransacao.h"
#include "core/datas/UDatas.h"
#include "core/fiscal/UFuncoesFiscais.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/integracao/UGravaMovLog.h"
#include "purchasing/entry/UConsultasEntMat.h"
#include "purchasing/entry/UPagarEntMat.h"
#include "purchasing/model/UModelosnf.h"
#include "purchasing/model/UModelosnfDao.h"
#include <cmath>
#include <functional>

namespace entmat {

// ---------------------------------------------------------------- values

double TValoresCabEntMat::numero(const QString& nome) const
{
  // A blank or unreadable text counts as 0, so the checks for negative values accept an empty
  // field. The text is read with a decimal point, the form setNumero writes.
  bool ok = false;
  const double v = m_campos.value(nome).texto.trimmed().toDouble(&ok);
  return ok ? v : 0.0;
}

// The setters below all come through here, so the name is marked as changed even when the new
// value equals the old one. A field not met before is created with its defaults.
TCampoCab& TValoresCabEntMat::mexe(const QString& nome)
{
  m_alterados.insert(nome);
  return m_campos[nome];
}

void TValoresCabEntMat::setTexto(const QString& nome, const QString& texto) { mexe(nome).texto = texto; }
// The text keeps two decimals, so anything finer is lost once a number has been stored and read
// back.
void TValoresCabEntMat::setNumero(const QString& nome, double valor) { mexe(nome).texto = QString::number(valor, 'f', 2); }

void TValoresCabEntMat::habilita(const QStringList& nomes, bool sim)
{
  for (const QString& n : nomes) mexe(n).habilitado = sim;
}

void TValoresCabEntMat::mostra(const QStringList& nomes, bool sim)
{
  for (const QString& n : nomes) mexe(n).visivel = sim;
}

// ---------------------------------------------------------------- helpers

namespace {

const QString kBranco4 = QStringLiteral("    ");
// Captions and edits of the internal rate, shown or hidden together by CCFOPExit2 according to the
// first CFOP.
const QStringList kCamposTaxaInterna = {"LAliqIntFrete", "DifAliqFrete", "LBaseFreteInt", "BaseIcmConhecInt",
                                   "LDifAliq",      "DifAliq",      "LBaseInt",      "BaseInt"};
// The fields of the freight bill, which FreteConhecExit enables or disables as a group. The
// carrier's controls are not part of it.
const QStringList kGrupoConhec = {"CifFob",        "MostraTipoFrete", "IcmConhec",    "BaseIcmConhec",
                                  "EmissaoConhec", "AliqIcmConhec",   "NOPConh",      "DifAliqFrete",
                                  "BaseIcmConhecInt", "NumeroConhec"};

bool vazio(const QString& s) { return s.trimmed().isEmpty(); }

// The number an entry is stored by: its last 9 characters, a shorter one
// padded with zeros.
QString numeroGuardado(const QString& numero)
{
  // The lookup key in chave() and the update in PGravaChaveAcesso both use this form. If they
  // differed, the update would miss the row that the lookup finds: "123" must be "000000123" in
  // both.
  const QString n = numero.trimmed();
  return n.size() < 9 ? FZeroEsquerda(n, 9) : FNumeroNf9(n);
}
// A date edit holding only its mask: "  /  /    ", or "//" as a masked edit
// gives its blank text.
bool dataEmBranco(const QString& s)
{
  // An empty text is blank as well, because the loop finds nothing against it. One digit is enough
  // to make it filled: "__/__/____" is blank, "1_/__/____" is not.
  for (QChar c : s)
    if (c != u'/' && c != u'_' && !c.isSpace()) return false;
  return true;
}

QString naturezaNaoCadastrada(const QString& cfop)
{
  return QStringLiteral("A natureza de operação \"") + cfop +
         QStringLiteral("\" não está cadastrada, por isso não pode ser utilizada. Favor utilizar uma natureza de "
                        "operação que já esteja cadastrada.");
}

QDate lerData(const QString& texto)
{
  // The format is strict, with two-digit day and month and a four-digit year, so shortened dates
  // must go through FCompletaData first. An impossible day, such as the 31st of February, throws
  // as well.
  const QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
  if (!d.isValid()) throw EConversao(QStringLiteral("'") + texto + QStringLiteral("' is not a valid date"));
  return d;
}

QString textoData(const QDateTime& d) { return d.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")); }

} // namespace

// Unlike a trimmed half, this one is padded to four characters. A missing CFOP is therefore four
// spaces, not an empty text, and must be tested with vazio() or trimmed before it is compared.
QString FPrimeiroCFOP(const QString& par) { return par.left(4).leftJustified(4, QLatin1Char(' ')); }
QString FSegundoCFOP(const QString& par) { return par.mid(5, 4).leftJustified(4, QLatin1Char(' ')); }

bool FValidaCaracterSerie(QChar c) { return c == u' ' || c.isDigit() || c.isLetter(); }

QString FDicaEncForaNf(const QString& modelo)
{
  if (modelo.trimmed() != u"57") return {};
  return QStringLiteral("Incluir neste campo o somatório de valores do CTe apurados \rfora da emissão do documento "
                        "(pedágios por exemplo).");
}

bool FUsuarioExcluiPagarLiquidado(const QString& usuario)
{
  // Case and outer spaces are ignored, so " admin " is accepted as ADMIN.
  const QString u = usuario.trimmed().toUpper();
  return u == u"ADMIN" || u == u"MESTRE";
}

TCamposCabecalhoEntMat::TCamposCabecalhoEntMat(TConexaoBanco* conexao, TEstadoEntMat& estado,
                                               TValoresCabEntMat& valores, TContextoCab contexto)
  : m_conexao(conexao), m_estado(estado), m_v(valores), m_ctx(std::move(contexto))
{
}

TChaveCabEntMat TCamposCabecalhoEntMat::chave() const
{
  // Branch, supplier and number are padded to 2, 6 and 9 characters, the widths used for the
  // stored keys: "1", "45" and "123" give "01", "000045" and "000000123".
  return {FZeroEsquerda(m_ctx.filial, 2), FZeroEsquerda(m_v.texto(QStringLiteral("CodFornec")), 6),
          numeroGuardado(m_v.texto(QStringLiteral("NumeroNf")))};
}

bool TCamposCabecalhoEntMat::existe(const QString& sql, const QStringList& valores) const
{
  TConsulta q(m_conexao);
  q.setSQL(sql);
  // The values bind by position to P0, P1 and so on, so the SQL must number its parameters from
  // zero in the order of the list.
  for (int i = 0; i < valores.size(); ++i)
    q.ParamByName(QStringLiteral("P%1").arg(i)).setAsString(valores.at(i));
  q.Open();
  return !q.IsEmpty();
}

QString TCamposCabecalhoEntMat::parametro(const QString& tabela, const QString& coluna) const
{
  // A database without the column gives an empty text instead of a failing query. Callers compare
  // the answer with "S" or "N", so a missing column or an empty table counts as neither.
  if (!TFuncoesBD::FExisteCampo(m_conexao, tabela, coluna)) return {};
  TConsulta q(m_conexao);
  // Table and column go into the SQL text, since a parameter can only stand for a value. The
  // callers here pass literal names.
  q.setSQL(QStringLiteral("Select First 1 %1 From %2").arg(coluna, tabela));
  q.Open();
  return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

// Has three outcomes: nothing for a blank field, the date for a readable one, and EConversao for
// the rest, which the caller must catch.
std::optional<QDate> TCamposCabecalhoEntMat::data(const QString& campo)
{
  const QString t = m_v.texto(campo);
  if (dataEmBranco(t)) return std::nullopt;
  const QString completa = FCompletaData(t);
  const QDate d = lerData(completa);
  // The completed date is written back to the field, so later code can read it with lerData in its
  // strict format.
  m_v.setTexto(campo, d.toString(QStringLiteral("dd/MM/yyyy")));
  return d;
}

// A blank or unreadable date, refused the way the date edits refuse.
TRespostaCab TCamposCabecalhoEntMat::recusaData(const QString& campo, const QString& legenda)
{
  // A blank field is refused and left as it is. An unreadable one is also emptied, so the next
  // attempt starts from a blank edit. An accepted field holds the full date afterwards.
  try {
    if (data(campo)) return {};
    return TRespostaCab::recusa(legenda + QStringLiteral(" não pode ficar em branco."), TTipoMsgCab::Aviso, campo,
                                false);
  } catch (const EConversao&) {
    m_v.setTexto(campo, QString());
    return TRespostaCab::recusa(legenda + QStringLiteral(" inválida.  "), TTipoMsgCab::Aviso, campo, true);
  }
}

// ---------------------------------------------------------------- supplier

bool TCamposCabecalhoEntMat::FValidaDigitoCFOP(const QString& digitos) const
{
  const QString par = m_v.texto(QStringLiteral("CCFOP"));
  const QString cfops[] = {FPrimeiroCFOP(par), FSegundoCFOP(par)};
  for (int i = 0; i < 2; ++i) {
    const QString c = cfops[i];
    // Blank halves and CFOPs beginning with 8 or 9 do not take part in the comparison.
    if (vazio(c) || c.startsWith(u'8') || c.startsWith(u'9')) continue;
    // 2932 is let through whatever digits are asked for, but only as the first CFOP. As the second
    // it is compared like the others.
    if (i == 0 && c == u"2932") continue;
    // With digits "1", the pair "1353/2353" fails on its second half. With "23" it already fails
    // on the first.
    if (!digitos.contains(c.at(0))) return false;
  }
  return true;
}

TRespostaCab TCamposCabecalhoEntMat::CodFornecExit2()
{
  const QString campo = QStringLiteral("CodFornec");
  // A disabled supplier field skips the checks and the lookups, and only the supplier half of the
  // apportionment key is renewed, at the end.
  if (m_v.habilitado(campo)) {
    // The name goes first, so that a refusal does not leave the previous supplier's name beside an
    // empty or wrong code.
    m_v.setTexto(QStringLiteral("MostraFornec"), QString());
    if (vazio(m_v.texto(campo)))
      return TRespostaCab::recusa(QStringLiteral("Fornecedor não pode ficar em branco!"), TTipoMsgCab::Aviso, campo,
                                  false);
    const QString codigo = FZeroEsquerda(m_v.texto(campo), 6);
    m_v.setTexto(campo, codigo);
    TConsulta f(m_conexao);
    f.setSQL(QStringLiteral("Select NOME, ATIVO, CODCLIENTE, ESTADO, CODCIDADE, CONTACX From FORNECE "
                            "Where CODFORNEC = :PCODFORNEC"));
    f.ParamByName(QStringLiteral("PCODFORNEC")).setAsString(codigo);
    f.Open();
    // Empties code and name together, so neither is left without the other.
    const auto recusaFornec = [&](const QString& texto) {
      m_v.setTexto(campo, QString());
      m_v.setTexto(QStringLiteral("MostraFornec"), QString());
      return TRespostaCab::recusa(texto, TTipoMsgCab::Aviso, campo, true);
    };
    if (f.IsEmpty()) return recusaFornec(QStringLiteral("Fornecedor não cadastrado!"));
    m_estado.ClienteDoFornecedor = f.Fields(2).AsString();
    if (f.Fields(1).AsString() == u"N") return recusaFornec(QStringLiteral("Fornecedor está desativado!"));
    m_v.setTexto(QStringLiteral("MostraFornec"), f.Fields(0).AsString());
    // The supplier's account is a suggestion for when the field is left. At the confirmation it
    // would overwrite the account the user has chosen.
    if (m_v.habilitado(QStringLiteral("ContaCxa")) && !m_ctx.confirmacao)
      m_v.setTexto(QStringLiteral("ContaCxa"), f.Fields(5).AsString().trimmed());
    const QString estadoFornec = f.Fields(3).AsString().trimmed();

    TRespostaCab r;
    // For a new entry of model 57 with no origin state, the supplier's state and city are taken as
    // the origin. They are not when the context works with the origin city and one is already
    // filled in, so that a typed city is kept.
    if (m_estado.Opcao == u"I" && m_v.texto(QStringLiteral("ModeloNF")).trimmed() == u"57" &&
        vazio(m_v.texto(QStringLiteral("edtUFOrigemCTe"))) &&
        !(m_ctx.cteComMunicipioOrigem && !vazio(m_v.texto(QStringLiteral("edtCodCidadeOrigemCTe"))))) {
      m_v.setTexto(QStringLiteral("edtUFOrigemCTe"), estadoFornec);
      m_v.setTexto(QStringLiteral("edtCodCidadeOrigemCTe"), f.Fields(4).AsString().trimmed());
    }
    // Set for a new entry of model 57 even when the origin was already filled in, and carried
    // through comAvisos into the refusals below.
    r.abreCidadesOrigem = m_estado.Opcao == u"I" && m_v.texto(QStringLiteral("ModeloNF")).trimmed() == u"57";
    if (m_estado.Opcao == u"I") {
      TConsulta fil(m_conexao);
      fil.setSQL(QStringLiteral("Select ESTADO From FILIAIS Where CODEMPRESA = :PCODEMPRESA"));
      fil.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(FZeroEsquerda(m_ctx.filial, 2));
      fil.Open();
      if (!fil.IsEmpty()) {
        // The branch's and the supplier's states decide which first digits fit: "1" within the
        // state, "2" or "3" between states. A mismatch only adds a warning and the check goes on.
        const bool fora = fil.Fields(0).AsString().trimmed() != estadoFornec;
        if (!FValidaDigitoCFOP(fora ? QStringLiteral("23") : QStringLiteral("1")))
          r.avisos << TMensagemCab{QStringLiteral("Atenção,\rA UF de destino indica uma operação de Dentro/fora do "
                                                  "estado,\rsendo que o CFOP da operação indica o contrário.\rPor "
                                                  "favor verifique."),
                                   TTipoMsgCab::Aviso};
      }
    }

    const TChaveCabEntMat k = chave();
    TConsultasEntMat consultas(m_conexao);
    // The lookup also leaves its row in consultas.NfEntrC, from which NUMORD is read further down.
    const bool guardado = consultas.FMontaSqlNfEntrC(k.filial, k.fornecedor, k.numero);
    // Later answers are new objects. This puts the warnings collected so far in front of their
    // own, so a refusal does not lose the warning about the states.
    const auto comAvisos = [&](TRespostaCab resposta) {
      resposta.avisos = r.avisos + resposta.avisos;
      resposta.abreCidadesOrigem = r.abreCidadesOrigem;
      return resposta;
    };
    if (guardado) {
      // In a new entry the supplier is kept and the number is emptied, since another number is
      // what makes the document a new one.
      if (m_estado.Opcao == u"I") {
        m_v.setTexto(QStringLiteral("NumeroNf"), QString());
        return comAvisos(TRespostaCab::recusa(QStringLiteral("Cabeçalho já cadastrado!"), TTipoMsgCab::Aviso,
                                              QStringLiteral("NumeroNf"), true, false));
      }
      // Outside a new entry, a stored header ends the check with cabecalhoEncontrado and its
      // NUMORD. There is no message, but aceita is false, so a caller must look at the flag before
      // treating it as a refusal. The exception is "A" with CodPrazo enabled, which goes on.
      if (!(m_estado.Opcao == u"A" && m_v.habilitado(QStringLiteral("CodPrazo")))) {
        TRespostaCab achou;
        achou.aceita = false;
        achou.cabecalhoEncontrado = true;
        if (TCampo* numOrd = consultas.NfEntrC.FindField(QStringLiteral("NUMORD")))
          achou.numOrdEncontrado = numOrd->AsString();
        return comAvisos(achou);
      }
    } else if (m_estado.Opcao != u"I") {
      // Without a stored header the other modes have nothing to work on, so number, supplier, name
      // and account are all emptied.
      for (const char* n : {"NumeroNf", "CodFornec", "MostraFornec", "ContaCxa"}) m_v.setTexto(QString::fromLatin1(n), {});
      return comAvisos(TRespostaCab::recusa(QStringLiteral("Cabeçalho não cadastrado para esta empresa!"),
                                            TTipoMsgCab::Aviso, QStringLiteral("NumeroNf"), true));
    }
    // A payable of the same document already in the payables.
    if (FExisteDocumentoPagar(m_conexao, k.filial, m_estado.TipoDoctoNota, k.numero, k.fornecedor)) {
      m_v.setTexto(QStringLiteral("NumeroNf"), QString());
      return comAvisos(TRespostaCab::recusa(
        QStringLiteral("Já existe uma nota fiscal cadastrada com este número\rno sistema de contas a pagar.\rPara "
                       "cadastrar esta nota modifique algum digito do campo \"Nota Fiscal\"!"),
        TTipoMsgCab::Aviso, QStringLiteral("NumeroNf"), true, false));
    }
    // The supplier fills the first six characters and what follows is kept, because NumeroNfExit2
    // writes it. Supplier 45 and number 123 give "000045000000123". The refusals above return
    // before this, so they leave the key unchanged.
    m_estado.ChaveRateio = FZeroEsquerda(m_v.texto(campo), 6) + m_estado.ChaveRateio.mid(6);
    return r;
  }
  m_estado.ChaveRateio = FZeroEsquerda(m_v.texto(campo), 6) + m_estado.ChaveRateio.mid(6);
  return {};
}

// ---------------------------------------------------------------- number, series, model

TRespostaCab TCamposCabecalhoEntMat::FValidaNumeroNfZerado()
{
  const QString t = m_v.texto(QStringLiteral("NumeroNf")).trimmed();
  if (t.isEmpty()) return {};
  bool ok = false;
  // "000" and "000000000" both read as 0 and are refused. A blank number is accepted here, and so
  // is a text that is no number, since ok is then false.
  const double v = t.toDouble(&ok);
  if (ok && std::fabs(v) < 0.001) {
    m_v.setTexto(QStringLiteral("NumeroNf"), QString());
    return TRespostaCab::recusa(QStringLiteral("Não é possível lançar a nota tendo seu número\rcomposto somente por "
                                               "números 0."),
                                TTipoMsgCab::Aviso, QStringLiteral("NumeroNf"), true, false);
  }
  return {};
}

TRespostaCab TCamposCabecalhoEntMat::NumeroNfExit2()
{
  const QString campo = QStringLiteral("NumeroNf");
  QString t = m_v.texto(campo).trimmed();
  if (m_v.habilitado(campo) && t.isEmpty())
    return TRespostaCab::recusa(QStringLiteral("Número da nota fiscal não pode ficar em branco!"), TTipoMsgCab::Aviso,
                                campo, false);
  // Only short numbers are rewritten. A longer one stays in the field as typed, while the key
  // below takes its nine-character form.
  if (!t.isEmpty() && t.size() < 9) {
    t = FZeroEsquerda(t, 9);
    m_v.setTexto(campo, t);
  }
  // The supplier half is held at six characters, with spaces if no supplier has been written yet,
  // so the number always starts at the seventh.
  m_estado.ChaveRateio = m_estado.ChaveRateio.left(6).leftJustified(6, QLatin1Char(' ')) + FNumeroNf9(t);
  return {};
}

int TCamposCabecalhoEntMat::SerieChange()
{
  const QString serie = m_v.texto(QStringLiteral("Serie")).trimmed();
  // A series counts as lettered when it is neither blank, "U" nor "D" and is not made of digits
  // alone: "1A" gives 15, "U" and "12" go on to the mode.
  const bool comLetra = !serie.isEmpty() && serie != u"U" && serie != u"D" && !FApenasDigitos(serie);
  if (comLetra) return 15;
  const QString& op = m_estado.Opcao;
  // In these modes 15 is returned whatever the series, and the number is not touched.
  if (op == u"A" || op == u"C" || op == u"E") return 15;
  // With the answer 9, a longer number is emptied instead of cut, since a cut one would name
  // another document.
  if (m_v.texto(QStringLiteral("NumeroNf")).size() > 9) m_v.setTexto(QStringLiteral("NumeroNf"), QString());
  return 9;
}

bool TCamposCabecalhoEntMat::FConsultaModeloNF(const QString& modelo, bool* possuiChave) const
{
  // Cleared before anything can return, so the caller never reads an old value when the model is
  // blank or not registered.
  if (possuiChave) *possuiChave = false;
  if (vazio(modelo)) return false;
  try {
    TModelosnfDao dao(m_conexao);
    const auto m = dao.BuscarPorModelo(modelo.trimmed());
    if (!m) return false;
    if (possuiChave) *possuiChave = m->GetPossuiChave() == 1;
    return true;
  } catch (const EErro& e) {
    // The failure is thrown again with context and the original class name. Returning false
    // instead would make a database error look like an unregistered model.
    throw EErro(QStringLiteral("Houve um erro ao consultar o Modelo de NF.\r") + e.mensagem() + QStringLiteral("\r") +
                e.nomeClasse());
  }
}

bool TCamposCabecalhoEntMat::FModeloPossuiChave(const QString& modelo) const
{
  bool chave = false;
  // Padding to two characters lets a model typed as "1" be found as "01". An unregistered model
  // has no key.
  return FConsultaModeloNF(FZeroEsquerda(modelo, 2), &chave) && chave;
}

TRespostaCab TCamposCabecalhoEntMat::FValidaModeloNF()
{
  const QString campo = QStringLiteral("ModeloNF");
  if (vazio(m_v.texto(campo))) {
    m_v.setTexto(campo, QString());
    return TRespostaCab::recusa(QStringLiteral("Modelo de NF não pode ficar em branco."), TTipoMsgCab::Aviso, campo,
                                true, false);
  }
  const QString modelo = FZeroEsquerda(m_v.texto(campo), 2);
  m_v.setTexto(campo, modelo);
  bool possuiChave = false;
  // The lookup answers twice: whether the model is registered, which can refuse, and whether it
  // has an access key, which selects the branch below.
  if (!FConsultaModeloNF(modelo, &possuiChave)) {
    m_v.setTexto(campo, QString());
    return TRespostaCab::recusa(QStringLiteral("Modelo de NF não cadastrado."), TTipoMsgCab::Aviso, campo, true, false);
  }
  const QStringList cte = {"cmbTomadorServico",     "grbCTe",          "grbOrigemCTe",  "edtUFOrigemCTe",
                           "edtCodCidadeOrigemCTe", "cmbCidadeOrigemCTe", "grbDestinoCTe", "edtUFDestinoCTe",
                           "edtCodCidadeDestinoCTe", "cmbCidadeDestinoCTe"};
  TRespostaCab r;
  // A model without a key has no CT-e data either: the group is disabled and the origin and
  // destination states and cities are emptied, so values from an earlier model are not kept.
  if (!possuiChave) {
    m_v.mostra({QStringLiteral("btChaveNFe")}, false);
    m_v.habilita(cte, false);
    for (const char* n : {"edtUFOrigemCTe", "edtCodCidadeOrigemCTe", "edtUFDestinoCTe", "edtCodCidadeDestinoCTe"})
      m_v.setTexto(QString::fromLatin1(n), QString());
    if (m_estado.Opcao == u"A") m_v.habilita({QStringLiteral("BtAlterarChaveAcesso")}, false);
    return r;
  }
  // Among the models with a key, only 57 opens the CT-e group. For the others it is disabled but
  // its contents stay.
  m_v.habilita(cte, modelo == u"57");
  if (m_estado.Opcao == u"I") {
    m_v.habilita({QStringLiteral("ChavedeAcesso"), QStringLiteral("LbChaveAcesso")}, true);
    m_v.mostra({QStringLiteral("btChaveNFe")}, modelo == u"57");
    r.foco = QStringLiteral("NumeroNf");
  } else if (m_estado.Opcao == u"A") {
    if (!vazio(m_v.texto(QStringLiteral("ChavedeAcesso")))) {
      // The change button opens only if a key existed before or was entered in this session.
      // Without a filled key, the branch below opens the edit itself.
      if (!m_estado.ChaveAnterior.trimmed().isEmpty() || m_estado.ChaveInformada)
        m_v.habilita({QStringLiteral("BtAlterarChaveAcesso")}, true);
      m_v.mostra({QStringLiteral("btChaveNFe")}, modelo == u"57");
    } else {
      m_v.habilita({QStringLiteral("ChavedeAcesso"), QStringLiteral("LbChaveAcesso")}, true);
      r.foco = QStringLiteral("NumeroNf");
    }
  }
  return r;
}

// ---------------------------------------------------------------- dates

TRespostaCab TCamposCabecalhoEntMat::Dt_EmissaoExit2()
{
  const QString campo = QStringLiteral("Dt_Emissao");
  if (!m_v.habilitado(campo)) return {};
  // An accepted answer also means the field now holds a full date, which the lerData below depends
  // on.
  TRespostaCab r = recusaData(campo, QStringLiteral("Data de Emissão"));
  if (!r.aceita) return r;
  try {
    const QDate emissao = lerData(m_v.texto(campo));
    const QString venc = m_estado.Parcelas.Venc[0];
    // The first instalment is compared only while no payment term is filled in. A due date equal
    // to the emission passes. The refusal keeps the date, because the message lets the user
    // correct either of the two.
    if (vazio(m_v.texto(QStringLiteral("CodPrazo"))) && !dataEmBranco(venc) && lerData(venc) < emissao)
      return TRespostaCab::recusa(QStringLiteral("Data de vencimento da primeira parcela menor que a data de "
                                                 "emissão!\rVerificar a data de emissao ou a data da primeira parcela "
                                                 "com F12!"),
                                  TTipoMsgCab::Aviso, campo, false, false);
  } catch (const EConversao&) {
    m_v.setTexto(campo, QString());
    return TRespostaCab::recusa(QStringLiteral("Data de emissão inválida."), TTipoMsgCab::Informacao, campo, true,
                                false);
  }
  // Moving on to the entry date belongs to leaving the field. At the confirmation, or with the
  // items tab active, it would pull the user away.
  if (!m_ctx.confirmacao && !m_ctx.abaItensAtiva) {
    r.mostraCabecalho = true;
    r.foco = QStringLiteral("Dt_Entrada");
  }
  // The state receives the date only after the checks, so EmissaoNota keeps the last accepted one
  // when a check refuses.
  m_estado.EmissaoNota = m_v.texto(campo);
  return r;
}

TRespostaCab TCamposCabecalhoEntMat::Dt_EntradaExit2()
{
  const QString campo = QStringLiteral("Dt_Entrada");
  if (!m_v.habilitado(campo)) return {};
  TRespostaCab r = recusaData(campo, QStringLiteral("Data de entrada"));
  if (!r.aceita) return r;
  try {
    const QDate entrada = lerData(m_v.texto(campo));
    // The emission date, when readable, may not come after the entry date.
    TRespostaCab emissao = recusaData(QStringLiteral("Dt_Emissao"), QStringLiteral("Data de emissão"));
    // A blank or unreadable emission date does not stop the entry date. Its refusal is reduced to
    // a warning.
    if (!emissao.aceita) {
      // The same date for both passes. When the emission is later, it is the emission that is
      // emptied and gets the focus, not the date just typed.
      r.avisos << emissao.mensagem;
    } else if (lerData(m_v.texto(QStringLiteral("Dt_Emissao"))) > entrada) {
      m_v.setTexto(QStringLiteral("Dt_Emissao"), QString());
      return TRespostaCab::recusa(QStringLiteral("Data de entrada não pode ser menor que data de emissão!"),
                                  TTipoMsgCab::Aviso, QStringLiteral("Dt_Emissao"), true, false);
    }

    TConsulta fil(m_conexao);
    fil.setSQL(QStringLiteral("Select LANCINICIO, LANCFIM, ABERTOINIFISC, ABERTOFIMFISC From FILIAIS Where "
                              "CODEMPRESA = :PCODEMPRESA"));
    fil.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(FZeroEsquerda(m_ctx.filial, 2));
    fil.Open();
    const bool temFilial = !fil.IsEmpty();
    // The launch period counts only when EMISSFORAPERCTB is exactly "N". Another value, or a
    // database without that column, skips this check.
    if (temFilial && parametro(QStringLiteral("PARAMAT"), QStringLiteral("EMISSFORAPERCTB")) == u"N") {
      // A null limit leaves its side of the period open. The two limits are days of the period
      // themselves.
      const QString fora = !fil.Fields(0).IsNull() && entrada < fil.Fields(0).AsDateTime().date()
                             ? QStringLiteral("Data de entrada não pode ser menor que a data inicial do período de "
                                              "lançamento!")
                           : !fil.Fields(1).IsNull() && entrada > fil.Fields(1).AsDateTime().date()
                             ? QStringLiteral("Data de entrada não pode ser maior que a data final do período de "
                                              "lançamento!")
                             : QString();
      if (!fora.isEmpty()) {
        m_v.setTexto(campo, QString());
        return TRespostaCab::recusa(fora, TTipoMsgCab::Aviso, campo, true, false);
      }
    }

    const QString codOper = FZeroEsquerda(m_v.texto(QStringLiteral("CodOper")), 3);
    // Reads the operation's GERALIVROS again, by the padded code and without the user filter. If
    // the code is blank or not found, the value already in the state decides below.
    if (!vazio(m_v.texto(QStringLiteral("CodOper")))) {
      TConsulta op(m_conexao);
      op.setSQL(QStringLiteral("Select GERALIVROS From CDOPERC Where CODOPER = :PCODOPER"));
      op.ParamByName(QStringLiteral("PCODOPER")).setAsString(codOper);
      op.Open();
      if (!op.IsEmpty()) m_estado.GeraLivrosOperacao = op.Fields(0).AsString();
    }
    // Operations with GERALIVROS "2" are not held to the fiscal period, and neither is an entry
    // whose branch was not found.
    if (m_estado.GeraLivrosOperacao != u"2" && temFilial) {
      // The period's limits may carry a time of day: the whole day of each
      // limit belongs to the period.
      const QDateTime ini = fil.Fields(2).AsDateTime(), fim = fil.Fields(3).AsDateTime();
      // Comparing by day matters here: a limit of the 31st at 00:00 would otherwise shut out an
      // entry dated the 31st.
      const bool antes = !fil.Fields(2).IsNull() && entrada < ini.date();
      const bool depois = !fil.Fields(3).IsNull() && entrada > fim.date();
      if (antes || depois)
        return TRespostaCab::recusa(
          QStringLiteral("Não será possível lançar esta nota fiscal com esta data, pois a mesma está fora do período "
                         "de lançamentos.\rPeríodo de lançamentos atual: ") +
            textoData(ini) + QStringLiteral(" a ") + textoData(fim) + QStringLiteral("\r\r") +
            QStringLiteral("Para alterar, acesse: Cadastros > Filiais > Filais, aba Complemento, Período de "
                           "Lançamentos Fiscais."),
          TTipoMsgCab::Aviso, campo, false, false);
    }
  } catch (const EConversao&) {
    m_v.setTexto(campo, QString());
    return TRespostaCab::recusa(QStringLiteral("Data de entrada inválida."), TTipoMsgCab::Informacao, campo, true,
                                false);
  }
  // Reached only by an accepted date, so EntradaNota never holds a refused one.
  m_estado.EntradaNota = m_v.texto(campo);
  return r;
}

// ---------------------------------------------------------------- operation and CFOP

// Only the active entry operations that the user may use.
const QString kOperacaoDoUsuario = QStringLiteral(
  "CODOPER = :PCODOPER And (ATIVO = 'S' or ATIVO is null) And TPOPERACAO in ('9','D') And (not exists (Select 1 "
  "From CDOPERC_CADUSUA u Where u.USUARIO = :PUSUARIO) or CODOPER in (Select u.CODOPER From CDOPERC_CADUSUA u "
  "Where u.USUARIO = :PUSUARIO))");

// Follows the code while it changes and refuses nothing: it adjusts the visible fields and what
// the state keeps of the operation. The refusals come from CodOperExit2.
void TCamposCabecalhoEntMat::CodOperChange()
{
  const QString codigo = m_v.texto(QStringLiteral("CodOper")).trimmed();
  TConsulta op(m_conexao);
  op.setSQL(QStringLiteral("Select GERALIVROS, INFOBSLIVROFISCAL, BAIXAORC From CDOPERC Where ") + kOperacaoDoUsuario);
  op.ParamByName(QStringLiteral("PCODOPER")).setAsString(codigo);
  op.ParamByName(QStringLiteral("PUSUARIO")).setAsString(m_ctx.usuario);
  op.Open();
  // An unknown or blank code behaves as an operation with every option off, so what the previous
  // one had shown is hidden again.
  const bool achou = !codigo.isEmpty() && !op.IsEmpty();
  m_v.mostra({QStringLiteral("LObsFisc"), QStringLiteral("ObsFisc")}, achou && op.Fields(1).AsString() == u"S");
  // An operation that is not found empties the value, which then leads to "NF" below.
  m_estado.GeraLivrosOperacao = achou ? op.Fields(0).AsString() : QString();
  // "AV" needs both the table of document types and an operation with GERALIVROS "2" or "N".
  // CodFornecExit2 looks for an existing payable under this type.
  m_estado.TipoDoctoNota =
    m_estado.TemTipoDoctosF && (m_estado.GeraLivrosOperacao == u"2" || m_estado.GeraLivrosOperacao == u"N")
      ? QStringLiteral("AV")
      : QStringLiteral("NF");
  // In a new entry the purchase order controls are left to CodOperExit2, which shows them once the
  // code is accepted.
  if (m_estado.Opcao != u"I")
    m_v.mostra({QStringLiteral("lbOC"), QStringLiteral("NumeroOc"), QStringLiteral("BtPesqOc")},
               achou && op.Fields(2).AsString() == u"S");
}

TRespostaCab TCamposCabecalhoEntMat::CodOperExit2()
{
  const QString campo = QStringLiteral("CodOper");
  if (!m_v.habilitado(campo)) return {};
  // An empty code is left alone while the user is still in the list.
  if (vazio(m_v.texto(campo)) && m_ctx.listaOperacaoComFoco) return {};
  if (vazio(m_v.texto(campo)))
    return TRespostaCab::recusa(QStringLiteral("Operação não pode ficar em branco!\rVerifique o tipo de operação ou as "
                                               "permissões do usuário."),
                                TTipoMsgCab::Aviso, campo, false);
  const QString codigo = FZeroEsquerda(m_v.texto(campo), 3);
  m_v.setTexto(campo, codigo);
  // The query repeats the user filter, so an inactive operation, or one reserved for other users,
  // gets the same answer as one that does not exist.
  TConsulta op(m_conexao);
  op.setSQL(QStringLiteral("Select NOP, BAIXAORC, INFCONTACXA From CDOPERC Where ") + kOperacaoDoUsuario);
  op.ParamByName(QStringLiteral("PCODOPER")).setAsString(codigo);
  op.ParamByName(QStringLiteral("PUSUARIO")).setAsString(m_ctx.usuario);
  op.Open();
  if (op.IsEmpty()) {
    m_v.setTexto(campo, QString());
    return TRespostaCab::recusa(QStringLiteral("- Tipo de operação não encontrado.\r- O tipo de operação deve:\r 1. "
                                               "Estar cadastrado. \r 2. Estar ativo. \r 3. Estar disponível para o "
                                               "usuário. "),
                                TTipoMsgCab::Informacao, campo, true);
  }
  const QStringList oc = {"lbOC", "NumeroOc", "BtPesqOc"};
  // An operation that settles purchase orders opens the order fields. One that does not is refused
  // when PARAMAT makes the order compulsory, and otherwise just disables them.
  if (op.Fields(1).AsString() == u"S") {
    m_v.habilita(oc, true);
    m_v.mostra(oc, true);
  } else if (parametro(QStringLiteral("PARAMAT"), QStringLiteral("OBRIGATORIOOCENTMAT")) == u"S") {
    m_v.setTexto(campo, QString());
    return TRespostaCab::recusa(QStringLiteral("Atenção: O sistema está configurado p/ que seja obrigatório na "
                                               "\rentrada de NF ter uma OC, e este tipo de operação não baixa NF em "
                                               "OC!\rEscolha outro tipo de operação."),
                                TTipoMsgCab::Aviso, campo, true);
  } else {
    m_v.habilita(oc, false);
  }
  // What leaving the field with Enter does after the check.
  TRespostaCab r;
  // This runs only when the field is left. At the confirmation it would replace the CFOPs and the
  // account the user may have changed since.
  if (!m_ctx.confirmacao) {
    m_v.setTexto(QStringLiteral("CCFOP"), op.Fields(0).AsString());
    const bool conta = op.Fields(2).AsString() == u"S";
    // An operation that takes no account also loses the one already filled in, so it is not kept
    // behind a disabled field.
    if (!conta) m_v.setTexto(QStringLiteral("ContaCxa"), QString());
    m_v.habilita({QStringLiteral("ContaCxa"), QStringLiteral("MostraContaCxa")}, conta);
    r.foco = QStringLiteral("CCFOP");
  }
  return r;
}

TRespostaCab TCamposCabecalhoEntMat::CCFOPExit2()
{
  const QString campo = QStringLiteral("CCFOP");
  const QString par = m_v.texto(campo);
  const QString c1 = FPrimeiroCFOP(par), c2 = FSegundoCFOP(par);
  // One filled half is enough to get past this test, but a blank first half with a filled second
  // is still refused below, since four spaces do not begin with 1, 2 or 3.
  if (vazio(c1) && vazio(c2))
    return TRespostaCab::recusa(QStringLiteral("O campo \"CFOP\" não pode ficar em branco."), TTipoMsgCab::Aviso, campo,
                                false, false);
  // Two blank halves would also be equal, but they have already returned above.
  if (c1 == c2) {
    m_v.setTexto(campo, QString());
    return TRespostaCab::recusa(QStringLiteral("Você está utilizando a natureza de operação \"") + c1 +
                                  QStringLiteral("\" duas vezes. Favor informar este campo corretamente."),
                                TTipoMsgCab::Aviso, campo, true, false);
  }
  // Both halves are looked up before their first digits are judged, so an unregistered CFOP gets
  // that message and the field is emptied.
  for (const QString& c : {c1, c2}) {
    if (vazio(c)) continue;
    if (!existe(QStringLiteral("Select First 1 1 From CFOP Where CFOP = :P0"), {c})) {
      m_v.setTexto(campo, QString());
      return TRespostaCab::recusa(naturezaNaoCadastrada(c), TTipoMsgCab::Aviso, campo, true, false);
    }
  }
  const auto entrada = [](const QString& c) { return c.startsWith(u'1') || c.startsWith(u'2') || c.startsWith(u'3'); };
  // A registered CFOP with the wrong first digit stays in the field, so the user can correct the
  // one digit.
  if (!entrada(c1))
    return TRespostaCab::recusa(QStringLiteral("Primeiro CFOP inválido! \rO CFOP de operações de entrada devem sempre "
                                               "iniciar com os valores 1, 2 ou 3."),
                                TTipoMsgCab::Aviso, campo, false, false);
  if (!vazio(c2) && !entrada(c2))
    return TRespostaCab::recusa(QStringLiteral("Segundo CFOP inválido! \rO CFOP de operações de entrada devem sempre "
                                               "iniciar com os valores 1, 2 ou 3."),
                                TTipoMsgCab::Aviso, campo, false, false);
  const QString difAliq = parametro(QStringLiteral("PARACAD"), QStringLiteral("NOPDIFALIQ"));
  // The first CFOP alone decides. The call hides as well as shows, so changing to a CFOP that
  // NOPDIFALIQ does not list removes the fields again.
  m_v.mostra(kCamposTaxaInterna, FContem(c1.trimmed(), difAliq));
  TRespostaCab r;
  r.foco = QStringLiteral("Serie");
  return r;
}

TRespostaCab TCamposCabecalhoEntMat::CFOPExit2()
{
  const QString campo = QStringLiteral("CFOP");
  const QString cfop = m_v.texto(campo).trimmed();
  // All the refusals of this check empty the field, so they share one helper.
  const auto recusa = [&](const QString& texto) {
    m_v.setTexto(campo, QString());
    return TRespostaCab::recusa(texto, TTipoMsgCab::Aviso, campo, true, false);
  };
  if (cfop.isEmpty()) return recusa(QStringLiteral("CFOP não pode ficar em branco."));
  if (cfop.size() <= 3) return recusa(QStringLiteral("O campo \"CFOP\" deve conter 4 carcateres."));
  // It must be one of the operation's two CFOPs, not a part of the pair's text.
  const QString par = m_v.texto(QStringLiteral("CCFOP"));
  // With the pair "1353/2353" only those two pass. A missing second half is empty once trimmed and
  // cannot match, since a blank CFOP was refused above.
  if (cfop != FPrimeiroCFOP(par).trimmed() && cfop != FSegundoCFOP(par).trimmed())
    return recusa(QStringLiteral("Você esta informando o campo CFOP diferente dos que foram informados na natureza de "
                                 "operação: ") +
                  m_v.texto(QStringLiteral("MostraOperacao")) + QStringLiteral("."));
  return {};
}

// ---------------------------------------------------------------- payment and accounts

TRespostaCab TCamposCabecalhoEntMat::CodPrazoExit2()
{
  const QString campo = QStringLiteral("CodPrazo");
  // The term is optional, and leaving it blank is accepted.
  if (!m_v.habilitado(campo) || vazio(m_v.texto(campo))) return {};
  const QString codigo = FZeroEsquerda(m_v.texto(campo), 3);
  m_v.setTexto(campo, codigo);
  // The null test is needed because in SQL a null DESATIVADO is not "different from 'S'", so terms
  // never marked would be missed.
  if (existe(QStringLiteral("Select First 1 1 From CONDPAG Where CODPRAZO = :P0 And (DESATIVADO is null or "
                            "DESATIVADO <> 'S')"),
             {codigo})) {
    // A valid term drops the instalments held in the state, which belonged to the earlier choice.
    m_estado.Parcelas = {};
    return {};
  }
  // Emptied only when the field can take the focus (a hidden one keeps it).
  if (m_v.visivel(campo)) m_v.setTexto(campo, QString());
  return TRespostaCab::recusa(QStringLiteral("Prazo não cadastrado ou desativado!"), TTipoMsgCab::Aviso, campo, true);
}

TRespostaCab TCamposCabecalhoEntMat::ContaCxaExit2()
{
  const QString campo = QStringLiteral("ContaCxa");
  const QString conta = FSomenteNumeros(m_v.texto(campo));
  // The account must have exactly seven digits once everything else is removed: "1.01.0001" gives
  // 1010001. The length is tested first, so a short account is refused without a query.
  if (m_v.habilitado(campo) && !conta.isEmpty() &&
      (conta.size() != 7 || !existe(QStringLiteral("Select First 1 1 From PCONTAS Where CONTACX = :P0"), {conta}))) {
    m_v.setTexto(campo, QString());
    return TRespostaCab::recusa(QStringLiteral("Conta inexistente!"), TTipoMsgCab::Aviso, campo, true, false);
  }
  // Stored as digits only. A blank or disabled field reaches this line too, without a lookup.
  m_estado.ContaCaixaNota = conta;
  return {};
}

TRespostaCab TCamposCabecalhoEntMat::FValidaCentroCusto()
{
  const QString campo = QStringLiteral("CodCentroCusto");
  // The cost centre is optional. When filled in it is padded to seven characters before the
  // lookup: "12" becomes "0000012".
  if (vazio(m_v.texto(campo))) return {};
  const QString codigo = FZeroEsquerda(m_v.texto(campo), 7);
  m_v.setTexto(campo, codigo);
  if (existe(QStringLiteral("Select First 1 1 From CENTROCUSTO Where CENTROCUSTO = :P0"), {codigo})) return {};
  m_v.setTexto(campo, QString());
  return TRespostaCab::recusa(QStringLiteral("Centro de custo inexistente!"), TTipoMsgCab::Aviso, campo, true, false);
}

// The contract fields are never enabled: the check always accepts a disabled field.
TRespostaCab TCamposCabecalhoEntMat::CodContExit2() { return {}; }

TRespostaCab TCamposCabecalhoEntMat::FValidaCSTIcms()
{
  const QString campo = QStringLiteral("CSTIcms");
  if (!m_v.habilitado(campo)) return {};
  // Blank is refused only while the field is visible, since the user could not fill in a hidden
  // one.
  if (m_v.visivel(campo) && FVazio(m_v.texto(campo)))
    return TRespostaCab::recusa(QStringLiteral("CST ICMS não pode ficar em branco."), TTipoMsgCab::Informacao, campo,
                                false, false);
  const QString codigo = FZeroEsquerda(m_v.texto(campo), 3);
  m_v.setTexto(campo, codigo);
  if (existe(QStringLiteral("Select First 1 1 From CST Where CODTRIBUT = :P0"), {codigo})) return {};
  // The field falls back to "000" instead of going blank, but the answer is still a refusal, so
  // the user sees that the code was changed.
  m_v.setTexto(campo, QStringLiteral("000"));
  return TRespostaCab::recusa(QStringLiteral("Você esta informando o campo CST ICMS que não está cadastrado."),
                              TTipoMsgCab::Informacao, campo, true, false);
}

TRespostaCab TCamposCabecalhoEntMat::CSTExit2()
{
  const QString campo = QStringLiteral("CST");
  // The item's CST is looked up as typed, without padding, unlike the header's: "60" is not turned
  // into "060".
  const QString codigo = m_v.texto(campo).trimmed();
  if (codigo.isEmpty()) {
    // Blank is refused as well, and the field is left with "000" for the next attempt.
    m_v.setTexto(campo, QStringLiteral("000"));
    return TRespostaCab::recusa(QStringLiteral("CST não pode ficar em branco."), TTipoMsgCab::Informacao, campo, true,
                                false);
  }
  if (existe(QStringLiteral("Select First 1 1 From CST Where CODTRIBUT = :P0"), {codigo})) return {};
  m_v.setTexto(campo, QStringLiteral("000"));
  return TRespostaCab::recusa(QStringLiteral("Você esta informando o campo CST que não está cadastrado. "),
                              TTipoMsgCab::Informacao, campo, true, false);
}

TRespostaCab TCamposCabecalhoEntMat::FValidaCstIpi()
{
  const QString campo = QStringLiteral("edtCstIpi");
  if (vazio(m_v.texto(campo))) return {};
  const QString codigo = FZeroEsquerda(m_v.texto(campo), 2);
  m_v.setTexto(campo, codigo);
  // An unregistered code is refused. A registered one that does not suit the CFOP only gives a
  // warning, and the field keeps it.
  if (!FCstIpiCadastrado(m_conexao, codigo)) {
    m_v.setTexto(campo, QString());
    return TRespostaCab::recusa(QStringLiteral("Código de CST IPI não cadastrado."), TTipoMsgCab::Aviso, campo, true,
                                false);
  }
  TRespostaCab r;
  // The item's CFOP (the entry's while the item has none of its own).
  QString cfop = m_v.texto(QStringLiteral("CFOP")).trimmed();
  if (cfop.isEmpty()) cfop = m_v.texto(QStringLiteral("CCFOP")).trimmed();
  const QString aviso = FAvisoCstIpiCfop(cfop, codigo);
  if (!aviso.isEmpty()) r.avisos << TMensagemCab{aviso, TTipoMsgCab::Aviso};
  return r;
}

TRespostaCab TCamposCabecalhoEntMat::FValidaTipoDoc()
{
  const QString campo = QStringLiteral("CodTipoDoc");
  // A blank document type is accepted. A filled one is padded to two characters, written back and
  // then looked up.
  if (vazio(m_v.texto(campo))) return {};
  const QString codigo = FZeroEsquerda(m_v.texto(campo), 2);
  m_v.setTexto(campo, codigo);
  if (existe(QStringLiteral("Select First 1 1 From TIPODOC Where TIPODOCTO = :P0"), {codigo})) return {};
  m_v.setTexto(campo, QString());
  return TRespostaCab::recusa(QStringLiteral("Tipo de documento não encontrado."), TTipoMsgCab::Aviso, campo, true,
                              false);
}

// ---------------------------------------------------------------- transport and freight bill

TRespostaCab TCamposCabecalhoEntMat::CodTransptExit2()
{
  const QString campo = QStringLiteral("CodTranspt");
  // The carrier is optional, and a disabled field is not looked up.
  if (!m_v.habilitado(campo) || vazio(m_v.texto(campo))) return {};
  const QString codigo = FZeroEsquerda(m_v.texto(campo), 4);
  m_v.setTexto(campo, codigo);
  if (existe(QStringLiteral("Select First 1 1 From TRANSPT Where CODTRANSPT = :P0"), {codigo})) return {};
  m_v.setTexto(campo, QString());
  return TRespostaCab::recusa(QStringLiteral("Transportadora não encontrada!"), TTipoMsgCab::Informacao, campo, true);
}

TRespostaCab TCamposCabecalhoEntMat::CifFobExit2()
{
  const QString campo = QStringLiteral("CifFob");
  const QString t = m_v.texto(campo).trimmed();
  // Only capital "C" and "F" are accepted, and blank passes. VencFreteConhExit2 later asks for a
  // due date when the answer is "F".
  if (!m_v.habilitado(campo) || t.isEmpty() || t == u"C" || t == u"F") return {};
  m_v.setTexto(campo, QString());
  return TRespostaCab::recusa(QStringLiteral("Código inválido!"), TTipoMsgCab::Aviso, campo, true);
}

TRespostaCab TCamposCabecalhoEntMat::FreteConhecExit(bool enter)
{
  TRespostaCab r = FValidaNaoNegativo(QStringLiteral("FreteConhec"));
  // A freight above zero opens the freight bill and the carrier. Enter moves the focus to CifFob,
  // while leaving the field another way opens the group without moving it.
  if (r.aceita && m_v.numero(QStringLiteral("FreteConhec")) > 0) {
    m_v.habilita(kGrupoConhec + QStringList{"BtIncluiTransp", "CodTranspt", "MostraTransportadora"}, true);
    r.mostraCabecalho = true;
    if (enter) r.foco = QStringLiteral("CifFob");
    return r;
  }
  // Reached with a freight of zero, and also when a negative one was refused and set back to zero.
  // Both cases close the group and remove its values, so no freight bill data is kept without a
  // freight.
  m_v.habilita(kGrupoConhec + QStringList{"VencFreteConh"}, false);
  m_v.setNumero(QStringLiteral("DifAliqFrete"), 0);
  m_v.setNumero(QStringLiteral("BaseIcmConhecInt"), 0);
  for (const char* n : {"VencFreteConh", "IcmConhec", "CifFob", "BaseIcmConhec", "AliqIcmConhec", "NumeroConhec",
                        "EmissaoConhec", "NOPConh"})
    m_v.setTexto(QString::fromLatin1(n), QString());
  return r;
}

TRespostaCab TCamposCabecalhoEntMat::VencFreteConhExit2()
{
  const QString campo = QStringLiteral("VencFreteConh");
  const QString t = m_v.texto(campo);
  // Tested before the enabled state, so with "F" the due date is required even while its edit is
  // disabled.
  if (m_v.texto(QStringLiteral("CifFob")).trimmed() == u"F" && dataEmBranco(t))
    return TRespostaCab::recusa(QStringLiteral("Vencimento do frete de conhecimento não pode ficar em branco."),
                                TTipoMsgCab::Informacao, campo, false, false);
  // From here on the field has a date typed by the user, since blank or disabled ones have
  // returned.
  if (!m_v.habilitado(campo) || dataEmBranco(t)) return {};
  QString completa;
  try {
    // FCompletaData can throw on a text it cannot complete, and this gives that case its own
    // message.
    completa = FCompletaData(t);
  } catch (const EConversao&) {
    m_v.setTexto(campo, QString());
    return TRespostaCab::recusa(QStringLiteral("Data de vencimento do frete inválida!"), TTipoMsgCab::Aviso, campo,
                                true);
  }
  // A completed text that is still no date is refused as the date edits
  // refuse it, under this field's own caption.
  m_v.setTexto(campo, completa);
  TRespostaCab r = recusaData(campo, QStringLiteral("Data de Vencimento do Frete Inválida."));
  if (!r.aceita) return r;
  const QDate venc = lerData(m_v.texto(campo));
  // An emission date still blank or unreadable leaves the comparison to the
  // confirmation, which checks the emission date first.
  const QDate emissao = QDate::fromString(m_v.texto(QStringLiteral("Dt_Emissao")).trimmed(), QStringLiteral("dd/MM/yyyy"));
  // A due date on the day of emission passes. Only an earlier one is refused and emptied.
  if (emissao.isValid() && venc < emissao) {
    m_v.setTexto(campo, QString());
    return TRespostaCab::recusa(QStringLiteral("Vencimento do frete não pode ser menor que a data de emissão!"),
                                TTipoMsgCab::Aviso, campo, true);
  }
  return {};
}

TRespostaCab TCamposCabecalhoEntMat::NumeroConhecExit()
{
  const QString campo = QStringLiteral("NumeroConhec");
  const QString t = m_v.texto(campo).trimmed();
  // Digits are the only characters accepted. The trimmed text is written back, so outer spaces are
  // not kept.
  if (!FApenasDigitos(t)) {
    m_v.setTexto(campo, QString());
    return TRespostaCab::recusa(QStringLiteral("O número de conhecimento de transporte informado é inválido."),
                                TTipoMsgCab::Informacao, campo, true, false);
  }
  m_v.setTexto(campo, t);
  return {};
}

TRespostaCab TCamposCabecalhoEntMat::NumeroConhecExit2()
{
  const QString campo = QStringLiteral("NumeroConhec");
  // The number is required while the field is enabled, and FreteConhecExit enables it for a
  // freight above zero.
  if (m_v.habilitado(campo) && vazio(m_v.texto(campo)))
    return TRespostaCab::recusa(QStringLiteral("Campo obrigatório quando tem frete de conhecimento!"),
                                TTipoMsgCab::Aviso, campo, false, false);
  // Padded to nine characters, the same width as the invoice number: "4567" becomes "000004567".
  if (!vazio(m_v.texto(campo))) m_v.setTexto(campo, FZeroEsquerda(m_v.texto(campo), 9));
  return {};
}

TRespostaCab TCamposCabecalhoEntMat::NOPConhExit2()
{
  const QString campo = QStringLiteral("NOPConh");
  const QString cfop = m_v.texto(campo).trimmed();
  // This check does not look at whether the field is enabled, so it should run only where a
  // freight bill is expected.
  if (cfop.isEmpty())
    return TRespostaCab::recusa(QStringLiteral("O campo \"NOP Conhecimento\" não pode ficar em branco."),
                                TTipoMsgCab::Aviso, campo, false, false);
  if (existe(QStringLiteral("Select First 1 1 From CFOP Where CFOP = :P0"), {cfop})) {
    TRespostaCab r;
    r.foco = QStringLiteral("BaseIcmConhecInt");
    return r;
  }
  m_v.setTexto(campo, QString());
  return TRespostaCab::recusa(naturezaNaoCadastrada(cfop), TTipoMsgCab::Aviso, campo, true, false);
}

TRespostaCab TCamposCabecalhoEntMat::EmissaoConhecExit(bool enter)
{
  const QString campo = QStringLiteral("EmissaoConhec");
  // A blank date takes the invoice's emission date, whether or not Enter was pressed. If that is
  // blank too, Enter leads to the refusal below.
  if (dataEmBranco(m_v.texto(campo))) m_v.setTexto(campo, m_v.texto(QStringLiteral("Dt_Emissao")));
  // Leaving without Enter only fills in the date. It is checked when the user confirms the field.
  if (!enter || !m_v.habilitado(campo)) return {};
  try {
    if (data(campo)) return {};
    return TRespostaCab::recusa(QStringLiteral("Data de Emissão do Conhecimento não pode ficar em branco."),
                                TTipoMsgCab::Aviso, campo, false);
  } catch (const EConversao&) {
    m_v.setTexto(campo, QString());
    return TRespostaCab::recusa(QStringLiteral("Data de emissão do conhecimento inválida."), TTipoMsgCab::Informacao,
                                campo, true);
  }
}

void TCamposCabecalhoEntMat::AliqIcmConhecExit()
{
  // The freight bill's ICMS is its base times its rate, rounded to cents: 1000.00 at 12 gives
  // 120.00. It overwrites whatever value the field had.
  const double icms = m_v.numero(QStringLiteral("BaseIcmConhec")) * m_v.numero(QStringLiteral("AliqIcmConhec")) / 100.0;
  m_v.setNumero(QStringLiteral("IcmConhec"), std::round(icms * 100.0) / 100.0);
}

// ---------------------------------------------------------------- totals

TRespostaCab TCamposCabecalhoEntMat::TotalNfExit2()
{
  const double total = m_v.numero(QStringLiteral("TotalNf"));
  // A blank or unreadable total reads as 0 and is refused as well. The limits of the other totals
  // are measured against this field.
  if (total == 0)
    return TRespostaCab::recusa(QStringLiteral("Atenção!!! O valor total da nota está igual a zero!"),
                                TTipoMsgCab::Informacao, QStringLiteral("TotalNf"), false, false);
  // The total for the instalments is kept in whole cents.
  m_estado.TotalNfParcelas = std::round(total * 100.0) / 100.0;
  return {};
}

TRespostaCab TCamposCabecalhoEntMat::DescPercExit2()
{
  const QString campo = QStringLiteral("DescPerc");
  if (!m_v.habilitado(campo)) return {};
  const double v = m_v.numero(campo);
  // The percentage must lie from 0 up to but not including 100: 99.99 passes and 100 is refused.
  const QString texto = v >= 100 ? QStringLiteral("Percentual de desconto deve ser menor que 100%!")
                        : v < 0  ? QStringLiteral("Percentual de desconto não pode ser menor que zero!")
                                 : QString();
  if (texto.isEmpty()) return {};
  m_v.setTexto(campo, QString());
  return TRespostaCab::recusa(texto, TTipoMsgCab::Aviso, campo, true);
}

TRespostaCab TCamposCabecalhoEntMat::DescVlrNfExit()
{
  const QString campo = QStringLiteral("DescVlrNf");
  if (!m_v.habilitado(campo)) return {};
  const double v = m_v.numero(campo);
  // The test for zero lets a blank discount through when the total is still zero, as 0 >= 0 would
  // otherwise refuse it.
  const QString texto = v != 0 && v >= m_v.numero(QStringLiteral("TotalNf"))
                          ? QStringLiteral("Valor de desconto deve ser menor que valor da NF!")
                        : v < 0 ? QStringLiteral("Valor de desconto não pode ser menor que zero!")
                                : QString();
  if (!texto.isEmpty()) {
    m_v.setTexto(campo, QString());
    return TRespostaCab::recusa(texto, TTipoMsgCab::Aviso, campo, true);
  }
  // The option to take the discount off the ICMS makes sense only with a discount, so it opens
  // above zero and closes again at zero.
  m_v.habilita({QStringLiteral("chkDescontoAbateICMS")}, v > 0);
  return {};
}

TRespostaCab TCamposCabecalhoEntMat::FValidaNaoNegativo(const QString& campo)
{
  // A field passed to this check needs its entry here, or the refusal would come with an empty
  // message.
  static const QHash<QString, QString> mensagens = {
    {"BaseIcmNota", "O valor da base de ICMS não pode ser menor que zero!"},
    {"EncNaoTribut", "O valor do encargo não tributado não pode ser menor que zero!"},
    {"EncForaNf", "O valor do encargo fora da NF não pode ser menor que zero!"},
    {"FreteConhec", "O valor do frete de conhecimento não pode ser menor que zero!"},
    {"PESOLIQNF", "O valor do peso líquido da NF não pode ser menor que zero!"},
    {"TotalISS", "O valor total do ISS não pode ser menor que zero!"},
  };
  if (!m_v.habilitado(campo) || m_v.numero(campo) >= 0) return {};
  // The value goes back to zero instead of blank, so the calculations that follow read a number
  // the user can see.
  m_v.setNumero(campo, 0);
  return TRespostaCab::recusa(mensagens.value(campo), TTipoMsgCab::Aviso, campo, true, false);
}

TRespostaCab TCamposCabecalhoEntMat::FAliqIcmsEncargosExit2()
{
  const QString campo = QStringLiteral("AliqIcmsEncargos");
  // Runs whether or not the field is enabled, and sets a negative rate to zero before refusing it.
  if (m_v.numero(campo) >= 0) return {};
  m_v.setNumero(campo, 0);
  return TRespostaCab::recusa(QStringLiteral("O percentual de alíquota ICMS encargos não pode ser menor que zero."),
                              TTipoMsgCab::Informacao, campo, true, false);
}

TRespostaCab TCamposCabecalhoEntMat::FValidaBaseIcmsSt()
{
  const QString campo = QStringLiteral("BaseIcmsSt");
  // The negative value stays in the field for the user to correct, unlike in the other checks of
  // negative values.
  if (!m_v.habilitado(campo) || m_v.numero(campo) >= 0) return {};
  return TRespostaCab::recusa(QStringLiteral("O valor da base de substituição tributária não pode ser menor que zero."),
                              TTipoMsgCab::Aviso, campo, false, false);
}

TRespostaCab TCamposCabecalhoEntMat::FValidaVlrNegativo(const QString& campo, const QString& legenda)
{
  // Does not look at whether the field is enabled, so its callers test that before calling.
  if (m_v.numero(campo) >= 0) return {};
  m_v.setTexto(campo, QString());
  return TRespostaCab::recusa(QStringLiteral("Valor inválido. Não é permitido valor negativo para o campo ") + legenda +
                                QStringLiteral("."),
                              TTipoMsgCab::Aviso, campo, true);
}

TRespostaCab TCamposCabecalhoEntMat::FValidaAliqICMSST()
{
  const QString campo = QStringLiteral("AliqICMSST");
  if (!m_v.habilitado(campo)) return {};
  TRespostaCab r = FValidaVlrNegativo(campo, QStringLiteral("Aliq. ICMS"));
  // A negative value has already been refused and emptied. Exactly 100 passes.
  if (!r.aceita || m_v.numero(campo) <= 100) return r;
  m_v.setTexto(campo, QString());
  return TRespostaCab::recusa(QStringLiteral("A alíquota de ICMS não pode ser maior que 100%."), TTipoMsgCab::Aviso,
                              campo, true);
}

TRespostaCab TCamposCabecalhoEntMat::AliqIcmFreteExit2()
{
  const QString campo = QStringLiteral("AliqIcmFreteNf");
  if (!m_v.habilitado(campo)) return {};
  TRespostaCab r = FValidaVlrNegativo(campo, QStringLiteral("Aliq. ICMS frete"));
  // The freight rate follows the same limits as the ST rate, from 0 to 100 inclusive.
  if (!r.aceita || m_v.numero(campo) <= 100) return r;
  m_v.setTexto(campo, QString());
  return TRespostaCab::recusa(QStringLiteral("A alíquota de ICMS do frete não pode ser maior que 100%."),
                              TTipoMsgCab::Aviso, campo, true);
}

TRespostaCab TCamposCabecalhoEntMat::BaseIcmFreteNfExit2()
{
  const QString campo = QStringLiteral("BaseIcmFreteNf");
  if (!m_v.habilitado(campo)) return {};
  TRespostaCab r = FValidaVlrNegativo(campo, QStringLiteral("Base ICMS Frete"));
  // The base may equal the freight but not exceed it: with a freight of 200.00, a base of 200.01
  // is refused.
  if (!r.aceita || m_v.numero(campo) <= m_v.numero(QStringLiteral("FreteNf"))) return r;
  m_v.setTexto(campo, QString());
  return TRespostaCab::recusa(QStringLiteral("A Base de ICMS do frete não pode ser maior que o valor informado para o "
                                             "Frete."),
                              TTipoMsgCab::Aviso, campo, true);
}

TRespostaCab TCamposCabecalhoEntMat::FreteNfExit2()
{
  const QString campo = QStringLiteral("FreteNf");
  if (!m_v.habilitado(campo)) return {};
  TRespostaCab r = FValidaVlrNegativo(campo, QStringLiteral("Frete NF"));
  if (!r.aceita) return r;
  const double frete = m_v.numero(campo);
  // A freight equal to the invoice total passes. With a total still at zero, any positive freight
  // is refused.
  if (frete > m_v.numero(QStringLiteral("TotalNf"))) {
    m_v.setTexto(campo, QString());
    return TRespostaCab::recusa(QStringLiteral("Valor do frete não deve ser maior que o total da NF."),
                                TTipoMsgCab::Aviso, campo, true);
  }
  // The base and rate are proposed only when the field is left in a new entry. At the confirmation
  // this would undo what the user typed in them.
  if (m_estado.Opcao == u"I" && !m_ctx.confirmacao) {
    m_v.setNumero(QStringLiteral("BaseIcmFreteNf"), 0);
    if (frete > 0) {
      m_v.setNumero(QStringLiteral("BaseIcmFreteNf"), frete);
      // The rate of the supplier's state is proposed only while none is filled in, so a typed rate
      // survives a change of the freight.
      if (m_v.numero(QStringLiteral("AliqIcmFreteNf")) == 0) {
        TConsulta q(m_conexao);
        q.setSQL(QStringLiteral("Select e.ALIQICM From FORNECE f Join ESTADOS e On e.ESTADO = f.ESTADO Where "
                                "f.CODFORNEC = :PCODFORNEC"));
        q.ParamByName(QStringLiteral("PCODFORNEC")).setAsString(FZeroEsquerda(m_v.texto(QStringLiteral("CodFornec")), 6));
        q.Open();
        if (!q.IsEmpty()) m_v.setNumero(QStringLiteral("AliqIcmFreteNf"), q.Fields(0).AsFloat());
      }
    } else {
      // Without freight both the base, reset above, and the rate go to zero, so no tax values
      // remain for a freight that is gone.
      m_v.setNumero(QStringLiteral("AliqIcmFreteNf"), 0);
    }
  }
  return {};
}

TRespostaCab TCamposCabecalhoEntMat::FValidaChaveAcesso()
{
  const QString campo = QStringLiteral("ChavedeAcesso");
  const QString chaveTexto = m_v.texto(campo).trimmed();
  // Under "E" the key is not required, and the registry is not even consulted for it.
  const bool possuiChave = m_estado.Opcao != u"E" && FModeloPossuiChave(m_v.texto(QStringLiteral("ModeloNF")));
  TRespostaCab r;
  if (possuiChave) {
    if (chaveTexto.isEmpty())
      return TRespostaCab::recusa(QStringLiteral("Chave de acesso não pode ficar em branco."), TTipoMsgCab::Aviso, campo,
                                  false, false);
    // Only the length is checked, 44 characters after trimming. The contents are not examined
    // here.
    if (chaveTexto.size() != 44)
      return TRespostaCab::recusa(QStringLiteral("Chave de acesso incompleta."), TTipoMsgCab::Aviso, campo, false,
                                  false);
    // With the key accepted, the focus goes to its OK button if that can be used, otherwise to the
    // first of number and supplier that is still blank.
    if (m_v.habilitado(QStringLiteral("BtOKChaveAcesso")) && m_v.visivel(QStringLiteral("BtOKChaveAcesso")))
      r.foco = QStringLiteral("BtOKChaveAcesso");
    else if (m_estado.Opcao == u"I" || m_estado.Opcao == u"A")
      r.foco = vazio(m_v.texto(QStringLiteral("NumeroNf")))    ? QStringLiteral("NumeroNf")
               : vazio(m_v.texto(QStringLiteral("CodFornec"))) ? QStringLiteral("CodFornec")
                                                               : QString();
    return r;
  }
  // A key on a model that has none is accepted with a warning, since it does not stop the entry
  // itself.
  if (!chaveTexto.isEmpty() && m_estado.Opcao != u"E")
    r.avisos << TMensagemCab{QStringLiteral("O modelo dessa nota não possui chave de acesso.\rPode ocorrer rejeição no "
                                            "SPED."),
                             TTipoMsgCab::Aviso};
  return r;
}

namespace {

// One row of limits for confereTotal: the field, the message below zero, the message above the
// invoice total, and whether the refusal brings the header into view.
struct TLimiteTotal {
  const char* campo;
  const char* negativo;
  const char* acima;
  bool mostraCabecalho;
};

} // namespace

// The five totals: below zero, or above the invoice total, refuse.
static TRespostaCab confereTotal(TValoresCabEntMat& v, const TLimiteTotal& l, bool acimaSoComTotal)
{
  const QString campo = QString::fromLatin1(l.campo);
  if (!v.habilitado(campo)) return {};
  const double valor = v.numero(campo), total = v.numero(QStringLiteral("TotalNf"));
  // With acimaSoComTotal an invoice total of zero lifts the upper limit: an ICMS of 50.00 on a
  // zero total passes, an IPI of 50.00 is refused. A value equal to the total passes either way.
  const char* texto = valor < 0 ? l.negativo : (valor > total && (!acimaSoComTotal || total != 0)) ? l.acima : nullptr;
  if (!texto) return {};
  v.setTexto(campo, QString());
  return TRespostaCab::recusa(QString::fromUtf8(texto), TTipoMsgCab::Aviso, campo, true, l.mostraCabecalho);
}

TRespostaCab TCamposCabecalhoEntMat::TotalIPIExit2()
{
  return confereTotal(m_v, {"TotalIPI", "Total IPI não pode ser menor que zero!", "Total IPI não pode ser maior que o total NF!", false},
                      false);
}

TRespostaCab TCamposCabecalhoEntMat::TotalIcmExit2()
{
  TRespostaCab r = confereTotal(m_v,
                                {"TotalIcm", "Total ICMS não pode ser menor que zero!",
                                 "Total ICMS somente poderá ser maior que o total NF se o total NF for zero!", false},
                                true);
  const QString cst = m_v.texto(QStringLiteral("CSTIcms"));
  if (!r.aceita || !m_v.habilitado(QStringLiteral("TotalIcm")) || cst.trimmed().isEmpty()) return r;
  // The first digit of the three is skipped, so "010" and "110" both give 10. Codes in neither
  // list, such as 60, give no advice.
  const int codigo = cst.mid(1, 2).toInt();
  const double total = m_v.numero(QStringLiteral("TotalIcm"));
  // These two cases only advise. The total keeps its value and the answer stays accepted.
  if ((codigo == 0 || codigo == 10 || codigo == 20 || codigo == 70) && total == 0)
    r.avisos << TMensagemCab{QStringLiteral("Para o CST informado recomenda-se que o TOTAL do ICMS seja preenchido."),
                             TTipoMsgCab::Informacao};
  else if ((codigo == 30 || codigo == 40 || codigo == 41 || codigo == 50 || codigo == 51) && total != 0)
    r.avisos << TMensagemCab{QStringLiteral("Para o CST informado recomenda-se que o TOTAL do ICMS seja zerado."),
                             TTipoMsgCab::Informacao};
  return r;
}

TRespostaCab TCamposCabecalhoEntMat::IcmSubstitExit2()
{
  TRespostaCab r = confereTotal(m_v,
                                {"IcmSubstit", "Substituição tributária não pode ser menor que zero!",
                                 "Substituição tributária não pode ser maior que o total NF!", true},
                                false);
  // A substitution value without its base gives a warning, not a refusal. A blank base reads as
  // zero and counts as missing.
  if (r.aceita && m_v.habilitado(QStringLiteral("IcmSubstit")) && m_v.numero(QStringLiteral("IcmSubstit")) > 0 &&
      m_v.numero(QStringLiteral("BaseIcmsSt")) == 0)
    r.avisos << TMensagemCab{QStringLiteral("O valor da base de substituição tributária não deve ser zero, pois foi "
                                            "informado valor para a substituição tributária."),
                             TTipoMsgCab::Aviso};
  return r;
}

TRespostaCab TCamposCabecalhoEntMat::EncargosExit2()
{
  return confereTotal(m_v, {"Encargos", "Encargos não pode ser menor que zero!", "Encargos não pode ser maior que o total NF!", true},
                      false);
}

TRespostaCab TCamposCabecalhoEntMat::DescBoletaExit2()
{
  return confereTotal(m_v,
                      {"DescBoleta", "Desconto boleta não pode ser menor que zero!",
                       "Desconto boleta não pode ser maior que o total NF!", true},
                      false);
}

TRespostaCab TCamposCabecalhoEntMat::FValidaCabecalho(TTrechoCabecalho trecho)
{
  const bool confirmacao = m_ctx.confirmacao;
  // The methods read this flag to skip their suggestions and focus moves. The earlier value is put
  // back at both returns, and a new return would have to do the same.
  m_ctx.confirmacao = true;
  using TCheck = std::function<TRespostaCab()>;
  // The order matters. The number is padded before CodFornecExit2 builds the key from it, and the
  // emission date is checked before the dates compared with it. CodOperExit2 comes first, as the
  // operation decides whether the order fields apply.
  const std::vector<TCheck> ateCstIcms = {
    [&] { return CodOperExit2(); },
    [&] { return NumeroNfExit2(); },
    [&] { return CodFornecExit2(); },
    [&] { return Dt_EmissaoExit2(); },
    [&] { return Dt_EntradaExit2(); },
    [&] { return TotalNfExit2(); },
    [&] { return VencFreteConhExit2(); },
    [&] { return CCFOPExit2(); },
    [&] { return CodTransptExit2(); },
    [&] { return CodContExit2(); },
    [&] { return FValidaBaseIcmsSt(); },
    [&] { return IcmSubstitExit2(); },
    [&] { return FAliqIcmsEncargosExit2(); },
    [&] { return FValidaNaoNegativo(QStringLiteral("BaseIcmNota")); },
    [&] { return FValidaAliqICMSST(); },
    [&] { return FValidaNaoNegativo(QStringLiteral("EncNaoTribut")); },
    [&] { return FValidaNaoNegativo(QStringLiteral("EncForaNf")); },
    [&] { return FValidaNaoNegativo(QStringLiteral("FreteConhec")); },
    [&] { return FValidaNaoNegativo(QStringLiteral("TotalISS")); },
    [&] { return FValidaNaoNegativo(QStringLiteral("PESOLIQNF")); },
    [&] { return FValidaModeloNF(); },
    [&] { return FValidaChaveAcesso(); },
    [&] { return FValidaCSTIcms(); },
  };
  // The freight rate comes before FreteNfExit2, which with confirmacao set only checks and
  // proposes neither base nor rate.
  const std::vector<TCheck> freteNf = {
    [&] { return AliqIcmFreteExit2(); },
    [&] { return FValidaBaseIcmsSt(); },
    [&] { return FreteNfExit2(); },
  };
  const std::vector<TCheck> prazo = {
    [&] { return CodPrazoExit2(); },
  };
  const std::vector<TCheck>& checks =
    trecho == TTrechoCabecalho::AteCstIcms ? ateCstIcms : trecho == TTrechoCabecalho::FreteNf ? freteNf : prazo;
  TRespostaCab resultado;
  // Stops at the first refusal, so one problem is shown at a time. The warnings of the accepted
  // checks are kept and go in front of those of the refusing one.
  for (const auto& check : checks) {
    TRespostaCab r = check();
    // What a check proposes to focus next means nothing to the confirmation.
    if (r.aceita) {
      resultado.avisos += r.avisos;
      continue;
    }
    r.avisos = resultado.avisos + r.avisos;
    m_ctx.confirmacao = confirmacao;
    return r;
  }
  m_ctx.confirmacao = confirmacao;
  return resultado;
}

// ---------------------------------------------------------------- writes

void PGravaChaveAcesso(TConexaoBanco* conexao, const TChaveCabEntMat& chave, const QString& chaveNova,
                       const QString& chaveAnterior)
{
  // The update and its log entry share this transaction, and the commit comes last. An exception
  // on the way leaves before confirmar().
  TTransacao t(conexao);
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("Update NFENTRCMAT Set CHAVENFE = :PCHAVENFE Where CODEMPRESA = :PCODEMPRESA And CODFORNEC = "
                          ":PCODFORNEC And NUMERONF = :PNUMERONF"));
  q.ParamByName(QStringLiteral("PCHAVENFE")).setAsString(chaveNova);
  q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(FZeroEsquerda(chave.filial, 2));
  q.ParamByName(QStringLiteral("PCODFORNEC")).setAsString(FZeroEsquerda(chave.fornecedor, 6));
  q.ParamByName(QStringLiteral("PNUMERONF")).setAsString(numeroGuardado(chave.numero));
  q.ExecSQL();
  // No row means that branch, supplier and number match no stored invoice. Throwing here also
  // prevents a log entry for a change that did not happen.
  if (q.RowsAffected() == 0)
    throw EErro(QStringLiteral("A nota fiscal não foi encontrada para alterar a chave de acesso.\rNada foi gravado."));
  TConsulta log(conexao);
  log.setSQL(QStringLiteral("Select UsarLog From ParaCad"));
  log.Open();
  // The log is written only where ParaCad has UsarLog as "S". It records the previous key, as the
  // new one is already in the invoice.
  if (!log.IsEmpty() && log.Fields(0).AsString() == u"S")
    PGravaMovLog(QStringLiteral("NFENTRCMAT"), chaveAnterior, QStringLiteral("A"), QString(), conexao);
  t.confirmar();
}

bool PConfereFornec(TConexaoBanco* conexao, const QString& filial, const QString& numOrd, const QString& fornecedor)
{
  // Inside a caller's transaction (the finalisation) it writes there and
  // leaves the commit to the caller.
  std::optional<TTransacao> t;
  // Later code tests t before it confirms, because t is empty when the caller owns the
  // transaction.
  if (!conexao->emTransacao()) t.emplace(conexao);
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("Select CODFORNEC From NFENTRCMAT Where CODEMPRESA = :PCODEMPRESA And NUMORD = :PNUMORD"));
  q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(FZeroEsquerda(filial, 2));
  q.ParamByName(QStringLiteral("PNUMORD")).setAsString(FZeroEsquerda(numOrd, 12));
  q.Open();
  const QString novo = FZeroEsquerda(fornecedor, 6);
  // A missing invoice and an unchanged supplier both give false: nothing was written. The
  // comparison uses the padded code, so "45" equals a stored "000045".
  if (q.IsEmpty() || q.Fields(0).AsString() == novo) {
    if (t) t->confirmar();
    return false;
  }
  const QString anterior = q.Fields(0).AsString();
  q.Close();
  // The old supplier is part of the condition, so the row is changed only if it still holds what
  // was read above. If someone has altered it in between, no row matches and the exception below
  // follows.
  q.setSQL(QStringLiteral("Update NFENTRCMAT Set CODFORNEC = :PCODFORNEC Where CODEMPRESA = :PCODEMPRESA And NUMORD = "
                          ":PNUMORD And CODFORNEC = :PCODFORANT"));
  q.ParamByName(QStringLiteral("PCODFORNEC")).setAsString(novo);
  q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(FZeroEsquerda(filial, 2));
  q.ParamByName(QStringLiteral("PNUMORD")).setAsString(FZeroEsquerda(numOrd, 12));
  q.ParamByName(QStringLiteral("PCODFORANT")).setAsString(anterior);
  q.ExecSQL();
  if (q.RowsAffected() != 1)
    throw EErro(QStringLiteral("Falha ao conferir o fornecedor da nota fiscal: a nota foi alterada por outro usuário."));
  if (t) t->confirmar();
  // True tells the caller that the supplier of the stored invoice was changed.
  return true;
}

TPassoNotas FPassoNotas(const QStringList& filiaisDasLinhas, int atual, bool proxima, const QString& filial)
{
  TPassoNotas r;
  const int n = int(filiaisDasLinhas.size());
  // An empty list returns the defaults of TPassoNotas, since there is no line to go to.
  if (n == 0) return r;
  int i = proxima ? atual + 1 : atual - 1;
  if (i >= n || i < 0) {
    r.bipe = true;
    i = proxima ? 0 : n - 1;
  }
  for (int passos = 0; passos < n && filiaisDasLinhas.at(i) != filial; ++passos) {
    const int seguinte = proxima ? i + 1 : i - 1;
    if (seguinte >= n || seguinte < 0) break;
    i = seguinte;
  }
  r.linha = i;
  return r;
}

} // namespace entmat
