/*
 * Holds the tax and accounting rules applied to a branch's settings: the tax regime and its
 * agreement with the electronic invoice parameters, the process data behind register C111, the
 * accounting mask and the date periods. Validators report through their result, an empty text or
 * TFalhaC111::Nenhuma meaning accepted, and leave showing the message to the caller. Some of them
 * also correct their argument in place, so the caller has to write the changed value back to
 * wherever it came from. Database access is limited to three small reads on the connection passed
 * in. The remaining functions depend on their arguments alone.
 */
#include "registers/company/URegrasFiscaisFilial.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/datas/UDatas.h"
#include "core/funcoes/UTexto.h"

namespace filialfiscal {

// Turns the two selections into the one-letter code stored for the branch. A normal regime without
// a chosen detail has no letter and gives an empty code, the case FMensagemRegime reports.
QString FCodigoRegime(int regime, int detalhe)
{
  if (regime == kRegimeSimples) return QStringLiteral("S");
  if (regime == kRegimeNormal) {
    if (detalhe == kDetalhePresumido) return QStringLiteral("P");
    if (detalhe == kDetalheReal) return QStringLiteral("R");
  }
  return {};
}

// The inverse of FCodigoRegime, with -1 as "nothing selected". A blank code is valid and clears
// both selections; an unknown one returns false and leaves regime and detalhe as the caller had
// them. Letters are compared in upper case only.
bool FSelecaoRegime(const QString& codigo, int& regime, int& detalhe)
{
  const QString c = codigo.trimmed();
  if (c.isEmpty()) regime = -1, detalhe = -1;
  else if (c == u"S") regime = kRegimeSimples, detalhe = -1;
  else if (c == u"P") regime = kRegimeNormal, detalhe = kDetalhePresumido;
  else if (c == u"R") regime = kRegimeNormal, detalhe = kDetalheReal;
  else return false;
  return true;
}

// Tells which inputs apply to the current selection. With no regime selected (-1) all five flags
// are false. The condition for forma mirrors the one in FMensagemRegime, so the calculation form
// is demanded only when it can be filled in; change both together.
THabilitacaoRegime FHabilitacaoRegime(int regime, int detalhe)
{
  THabilitacaoRegime h;
  h.detalhe = regime == kRegimeNormal;
  h.forma = regime == kRegimeNormal && detalhe == kDetalhePresumido;
  h.sublimite = regime == kRegimeSimples;
  h.dctf = regime == kRegimeNormal;
  h.simples = regime == kRegimeSimples;
  return h;
}

// Negative values mean "not chosen". The detail is tested before the form because the form matters
// only under presumed profit; for real profit a missing form is accepted.
QString FMensagemRegime(int regime, int detalhe, int forma)
{
  if (regime != kRegimeNormal) return {};
  if (detalhe < 0) return QStringLiteral("Detalhe do regime não informado.");
  if (detalhe == kDetalhePresumido && forma < 0) return QStringLiteral("Forma de apuração não informada.");
  return {};
}

// Compares the branch's regime with the tax regime code of the invoice parameters. Example: regime
// "S" without sublimit excess agrees only with code "1", so "3" and even a blank code conflict;
// with the excess set, "1" and "3" conflict and "2" passes.
bool FRegimeConflita(const QString& regime, int excessoSublimite, const QString& codRegTribut,
                     const QString& tipoAmbiente)
{
  const QString amb = tipoAmbiente.trimmed();
  // Without an environment of "1" or "2" the invoice parameters are not considered configured, and
  // no conflict is reported whatever the codes say.
  if (amb != u"1" && amb != u"2") return false;
  const QString cod = codRegTribut.trimmed();
  if (regime.trimmed() == u"S") {
    if (excessoSublimite != 0) return cod == u"1" || cod == u"3";
    return cod != u"1";
  }
  // Any regime other than "S", a blank one included, conflicts with codes "1" and "2"; "3" passes,
  // and so does a blank code.
  return cod == u"1" || cod == u"2";
}

// Judges what is stored in the database, so values edited but not yet written on this connection
// are not taken into account.
bool FRegimeConflitaNFe(TConexaoBanco* conexao, const QString& codEmpresa)
{
  TConsulta q(conexao);
  // The LEFT JOIN keeps the branch's row when it has no PARANFE row, with nulls in the two P
  // columns. The empty result tested below therefore means an unknown branch, not missing invoice
  // parameters.
  q.setSQL(QStringLiteral("SELECT F.REGIMETRIBUTARIO, F.EXCESSO_SUBLIMITE_REC_BRUTA, P.CODREGTRIBUT, P.TIPOAMBIENTE "
                          "FROM FILIAIS F LEFT JOIN PARANFE P ON P.CODEMPRESA = F.CODEMPRESA "
                          "WHERE F.CODEMPRESA = :PEmpresa"));
  q.ParamByName(QStringLiteral("PEmpresa")).setAsString(codEmpresa);
  q.Open();
  if (q.IsEmpty()) return false;
  return FRegimeConflita(q.FieldByName(QStringLiteral("REGIMETRIBUTARIO")).AsString(),
                         q.FieldByName(QStringLiteral("EXCESSO_SUBLIMITE_REC_BRUTA")).AsInteger(),
                         q.FieldByName(QStringLiteral("CODREGTRIBUT")).AsString(),
                         q.FieldByName(QStringLiteral("TIPOAMBIENTE")).AsString());
}

QString FMensagemConflitoNFe()
{
  return QStringLiteral("Atenção. A configuração do regime tributário efetuada está conflitante\rcom a configuração "
                        "dos parâmetros da nota fiscal eletrônica. Se o regime\rtributário configurado nesta tela "
                        "estiver correto, favor acessar o cadastro\rde parâmetros nfe e ajustar a informação Código "
                        "Regime Tributário. Caso\risto não seja feito poderão ocorrer erros na geração da nota fiscal.");
}

// The \r characters inside the text are its line breaks, as in the other messages of this unit;
// the literals are joined as they stand, so a break has to be written explicitly.
QString FMensagemLucroPresumidoCaixa()
{
  return QStringLiteral(
    "Atenção!\r\rO sistema está sendo configurado para regime de tributação de lucro presumido\rcom apuração das "
    "contribuições em regime de caixa.\r\rPara a correta apuração das receitas com incidência do pis/pasep e da "
    "cofins,\rpara esta configuração deverão ser observados os seguintes critérios:\r\r1) Todos os encerramentos "
    "(faturamentos) de documentos fiscais (notas e cupons),\rdeverão gerar movimentações de documentos a "
    "receber;\r2) O parâmetro \"Vendas a vista integração com receber\" localizado em:\rCadastros > Parâmetros > "
    "Locais > Configuração de Parâmetros > aba: Gerais,\rdeverá estar configurado na opção \"Não liquidar\" ou "
    "\"Gerar e Liquidar\",\rde forma que as formas de pagamento a vista também gerem movimentações a receber;\r3) A "
    "operação utilizada deverá estar configurada para gerar receber;\r4) Só poderão ser utilizadas as seguintes "
    "formas de encerramento:\r      * Dinheiro\r      * Convênio\r      * Financiamento\r      * Receber\rAs demais "
    "formas estarão desabilitadas;\r\rAs rotinas de \"Agrupamentos de documentos\" e \"Entrada de documentos\" "
    "simples\re automática não deverão ser utilizadas.\r\rVerifique estas configurações nos demais módulos do "
    "sistema.");
}

// Only the menu path at the end depends on moduloMxt, because the same setting is reached through
// different menus.
QString FMensagemUsarIpi(bool moduloMxt)
{
  return QStringLiteral("O parâmetro \"Usar IPI\" não poderá ser habilitado, porque já foi habilitado o parâmetro \r"
                        "\"Imprimir o receber do PDV quando o mesmo for importado para nota fiscal\" \rlocalizado em: ") +
         (moduloMxt ? QStringLiteral("Utilitários -> Parâmetros -> NF-e, aba DANFE.")
                    : QStringLiteral("Cadastro -> Parâmetros -> NF-e, aba DANFE."));
}

// True only for a stored "S"; a branch without a PARANFE row counts as off.
bool FGeraVencimentoPdv(TConexaoBanco* conexao, const QString& codEmpresa)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT GERARVENCPDV FROM PARANFE WHERE CODEMPRESA = :PEmpresa"));
  q.ParamByName(QStringLiteral("PEmpresa")).setAsString(codEmpresa);
  q.Open();
  return !q.IsEmpty() && q.FieldByName(QStringLiteral("GERARVENCPDV")).AsString().trimmed() == u"S";
}

// Blank input returns before the padding, so a field left empty stays empty and does not turn into
// a code made of zeros.
QString FCodigoPadronizado(const QString& texto, int largura)
{
  const QString t = texto.trimmed();
  return t.isEmpty() ? t : FZeroEsquerda(t, largura);
}

// Exact text match after trimming: a code stored without one of its digits or with extra ones does
// not qualify.
bool FMunicipioIssDigital(const QString& codMunicipio)
{
  const QString c = codMunicipio.trimmed();
  return c == u"3144805" || c == u"3131901";
}

// Both texts need six characters, and they are not trimmed, so spaces count. A password of five
// characters is refused however long the phrase is.
QString FMensagemIssDigital(const QString& senha, const QString& frase)
{
  if (senha.size() >= 6 && frase.size() >= 6) return {};
  return QStringLiteral("A senha e a frase secreta do ISS Digital deve ter no\rmínimo 6 caracteres.");
}

// Names the first missing piece of the process data. Origins 9 and 0 are identified by a typed
// number, the others by a process picked from the list. With a final ruling, origin 0 and no
// number gives Origem, origin 9 and no number gives Numero, origin 1 and no process gives
// Processo. Origin 0 with a number passes, since FOrigemGravada stores it as 9.
TFalhaC111 FValidaProcessoC111(bool transitoJulgado, int origem, const QString& numero, bool processoEscolhido)
{
  const bool porNumero = origem == 9 || origem == 0;
  if (transitoJulgado && (porNumero ? numero.trimmed().isEmpty() : !processoEscolhido))
    return porNumero && origem == 9 ? TFalhaC111::Numero : origem == 0 ? TFalhaC111::Origem : TFalhaC111::Processo;
  // These two tests also apply without a final ruling: once an origin is chosen, its number or
  // process is required. Origin 0 with nothing filled in is then accepted.
  if (origem == 9 && numero.trimmed().isEmpty()) return TFalhaC111::Numero;
  if ((origem == 1 || origem == 3) && !processoEscolhido) return TFalhaC111::Processo;
  return TFalhaC111::Nenhuma;
}

QString FMensagemProcessoC111()
{
  return QStringLiteral("Ao informar exclusão do ICMS para base de cálculo do PIS e da Cofins,\ré preciso informar os "
                        "dados do processo referenciado para a geração do\rregistro C111 do SPED Contribuições.\rA "
                        "ausência desta informação pode gerar problemas fiscais.");
}

QString FMensagemIcmsDifal()
{
  return QStringLiteral("Esse parâmetro serve para atender ao convênio ICMS 110/07, que permite que o ICMS incida sobre o "
                        "cálculo da DIFAL mesmo que não esteja destacado.\r\rOs requisitos para que a DIFAL seja "
                        "destacada nessa situação são:\r- CST do item do tipo X60.\r- Tipo de operação da nota com início "
                        "\"6\"(interestadual).\r- Destinatário da nota com estado diferente do emissor.\r- Cliente da "
                        "nota: não contribuinte do ICMS e consumidor final.");
}

QString FMensagemInfProcesso()
{
  return QStringLiteral("Para o abatimento do ICMS na base de cálculo do PIS/COFINS a informação do processo deixou de "
                        "ser obrigatório.\rQuando informado, para efeitos de geração do SPED Contribuições:\r- Informar "
                        "os dados do processo referenciado, para a geração do registro C111.\r- Para processo de origem "
                        "igual a:\r     \"1 - Justiça Federal\", será gerado o Registro 1010 - Processo Referenciado - "
                        "Ação Judicial correspondente.\r     \"3 - Secretaria da Receita Federal do Brasil\", será gerado "
                        "o Registro 1020 - Processo Referenciado - Processo Administrativo correspondente.\r     \"9 - "
                        "Outros\" deve informar o número de identificação do processo correspondente.\r\rEm caso de "
                        "dúvidas para identificar se o processo está em trânsito julgado ou sua origem, favor entrar em "
                        "contato com o contador responsável.");
}

// Puts the error text and its class on separate lines below the fixed heading.
QString FMensagemErroProcessos(const QString& mensagem, const QString& classe)
{
  return QStringLiteral("Houve um erro ao carregar os processos de tributos.\r") + mensagem + QStringLiteral("\r") + classe;
}

// The three known origins are stored unchanged. For any other value the typed number decides: a
// filled one is recorded as 9 (others), a blank one as 0 (no origin).
int FOrigemGravada(int origem, const QString& numero)
{
  if (origem == 1 || origem == 3 || origem == 9) return origem;
  return numero.trimmed().isEmpty() ? 0 : 9;
}

// Only origins 1 and 3 have a process register of their own, as FMensagemInfProcesso tells the
// user; for 9 and 0 the result is empty.
QString FRegistroDaOrigem(int origem)
{
  if (origem == 1) return QStringLiteral("1010");
  if (origem == 3) return QStringLiteral("1020");
  return {};
}

QString FTextoOrigem(int origem)
{
  switch (origem) {
  case 1: return QStringLiteral("1- Justiça Federal");
  case 3: return QStringLiteral("3- Secretaria da Receita Federal do Brasil");
  case 9: return QStringLiteral("9- Outros");
  default: return {};
  }
}

// The origin and process texts go in as received, so an empty one leaves its label with nothing
// between it and the next punctuation.
QString FObservacaoMovLog(bool transitoJulgado, const QString& origemTexto, const QString& processoTexto)
{
  return QStringLiteral("Configurado exclusão do ICMS na base de cálculo do PIS e da Cofins. Trânsito em Julgado: ") +
         (transitoJulgado ? QStringLiteral("Sim") : QStringLiteral("Não")) + QStringLiteral(". Origem: ") +
         origemTexto + QStringLiteral(". Processo: ") + processoTexto;
}

// Checks the mask and completes it in place: surrounding spaces go, and a missing final dot is
// added. Example: "#.##" is accepted and becomes "#.##.". The trimmed text stays in mascara even
// when an error is returned.
QString FValidaMascara(QString& mascara)
{
  mascara = mascara.trimmed();
  if (mascara.isEmpty()) return QStringLiteral("Informe a máscara contábil da filial corrente!");
  bool nivelSuperior = false;
  for (int i = 0; i < mascara.size(); ++i) {
    const QChar c = mascara[i];
    if (c != u'#' && c != u'.') return QStringLiteral("Máscara inválida. Digite apenas os caracteres \"#\" ou \".\"!");
    // A dot in the last position does not count as a separator between levels. "##." therefore has
    // no upper level and is refused below, while "#.#" has one.
    if (c == u'.' && i != mascara.size() - 1) nivelSuperior = true;
  }
  // Indexing position 0 relies on the empty mask having been turned away above.
  if (mascara[0] != u'#') return QStringLiteral("Máscara inválida. A máscara deve começar com o caracter \"#\"!");
  if (!nivelSuperior) return QStringLiteral("Máscara inválida. A máscara deve possuir pelo menos um nível superior!");
  if (mascara.contains(QStringLiteral(".."))) return QStringLiteral("Máscara inválida. O nível \"..\" não é válido!");
  if (mascara.endsWith(u'.')) return {};
  // The added dot must keep the mask within 20 characters: 19 without a final dot still grow to
  // 20, while 20 without one are refused.
  if (mascara.size() >= 20) return QStringLiteral("Máscara inválida. A máscara deve terminar com o caracter \".\"!");
  mascara += u'.';
  return {};
}

// Parsing is strict: two-digit day and month and a four-digit year. Anything else gives an invalid
// QDate, which callers use as the sign for "no usable date".
QDate FDataPeriodo(const QString& texto)
{
  return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

namespace {

// A date field whose input mask was left unfilled, such as "__/__/____", counts as blank, just
// like an empty text.
bool fff_EmBranco(const QString& t)
{
  QString s = t;
  s.remove(u'/').remove(u'_').remove(u' ');
  return s.isEmpty();
}

} // namespace

// Checks the one field just edited against the others and rewrites it inside p: completed,
// replaced by an open limit, or reset to kMascaraDataVazia when refused. The other five texts are
// only read.
QString FValidaPeriodo(TPeriodosFilial& p, TCampoPeriodo campo)
{
  // The array is indexed with the enum's numeric value, so its order must match the declaration of
  // TCampoPeriodo. Since t is a reference, every assignment to it changes p directly.
  QString* textos[] = {&p.abertoInicio, &p.abertoFim, &p.lancInicio, &p.lancFim, &p.fiscalInicio, &p.fiscalFim};
  QString& t = *textos[int(campo)];
  const bool inicio = campo == TCampoPeriodo::AbertoInicio || campo == TCampoPeriodo::LancInicio ||
                      campo == TCampoPeriodo::FiscalInicio;
  // A blank bound means "no limit" and gets a date far in the past or future. It returns at once,
  // without being compared with the other bounds.
  if (fff_EmBranco(t)) {
    t = inicio ? QStringLiteral("01/01/1901") : QStringLiteral("01/01/2999");
    return {};
  }
  // A text that FCompletaData rejects is not reported here: it stays as typed, and the parse below
  // decides whether it is a date.
  try {
    t = FCompletaData(t);
  } catch (const EErro&) {
  }
  const QDate d = FDataPeriodo(t);
  if (!d.isValid()) {
    t = kMascaraDataVazia;
    return QStringLiteral("Data inválida!");
  }
  const auto outra = [](const QString& s) { return FDataPeriodo(s); };
  QString msg;
  // Comparisons are strict, so equal dates pass and a period of a single day is possible. A
  // counterpart that does not parse is skipped, which lets the fields be filled in any order.
  switch (campo) {
  case TCampoPeriodo::AbertoInicio:
    if (outra(p.abertoFim).isValid() && outra(p.abertoFim) < d)
      msg = QStringLiteral("A data inicial dos recebimentos não pode ser maior do que a final!");
    break;
  case TCampoPeriodo::AbertoFim:
    if (outra(p.abertoInicio).isValid() && outra(p.abertoInicio) > d)
      msg = QStringLiteral("A data final dos recebimentos não pode ser menor do que a inicial!");
    break;
  case TCampoPeriodo::LancInicio:
    // The posting period must be ordered and also lie within the receipts period. With receipts
    // from 01/01/2024, a posting start of 31/12/2023 is refused and 01/01/2024 is accepted. When
    // both rules fail, the ordering message wins.
    if (outra(p.lancFim).isValid() && outra(p.lancFim) < d)
      msg = QStringLiteral("A data inicial dos lançamentos não pode ser maior do que a final!");
    else if (outra(p.abertoInicio).isValid() && outra(p.abertoInicio) > d)
      msg = QStringLiteral("A data inicial dos lançamentos não pode ser menor do que a data inicial dos recebimentos!");
    break;
  case TCampoPeriodo::LancFim:
    if (outra(p.lancInicio).isValid() && outra(p.lancInicio) > d)
      msg = QStringLiteral("A data final dos lançamentos não pode ser menor do que a inicial!");
    else if (outra(p.abertoFim).isValid() && outra(p.abertoFim) < d)
      msg = QStringLiteral("A data final dos lançamentos não pode ser maior do que a data final dos recebimentos!");
    break;
  case TCampoPeriodo::FiscalInicio:
    if (outra(p.fiscalFim).isValid() && outra(p.fiscalFim) < d)
      msg = QStringLiteral("A data inicial dos lançamentos fiscais não pode ser maior do que a final!");
    break;
  case TCampoPeriodo::FiscalFim:
    if (outra(p.fiscalInicio).isValid() && outra(p.fiscalInicio) > d)
      msg = QStringLiteral("A data final dos lançamentos fiscais não pode ser menor do que a inicial!");
    break;
  }
  // Clearing the refused text means a later check of another field does not compare against a date
  // that was never accepted.
  if (!msg.isEmpty()) t = kMascaraDataVazia;
  return msg;
}

// Moves the posting start past the month of the opening balances and returns true only when it
// changed the date, so the caller knows when to show FMensagemAjusteLancamentos. An anoMes that is
// not a valid yyyyMM leaves the date alone.
bool FAjustaInicioLancamentos(const QString& anoMes, QDate& lancInicio)
{
  const QString am = anoMes.trimmed();
  if (am.size() != 6 || !lancInicio.isValid()) return false;
  const QDate primeiro = QDate::fromString(am + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
  if (!primeiro.isValid()) return false;
  // The last day of the opening balances' month.
  const QDate referencia =
    QDate::fromString(FProximoMes(primeiro.toString(QStringLiteral("dd/MM/yyyy"))), QStringLiteral("dd/MM/yyyy"));
  // Example with "202403", whose last day is 31/03/2024: a start of 15/03/2024 or 31/03/2024
  // becomes 01/04/2024, while 01/04/2024 is already later and stays.
  if (lancInicio > referencia) return false;
  lancInicio = referencia.addDays(1);
  return true;
}

// Supplies the anoMes for FAjustaInicioLancamentos. With the year written first, the greatest
// value is also the latest month.
QString FUltimoMesSaldo(TConexaoBanco* conexao, const QString& codEmpresa)
{
  TConsulta q(conexao);
  // Max without GROUP BY returns one row even for a branch with no opening balance, and ANOMES is
  // null in it.
  q.setSQL(QStringLiteral(" Select Max(AnoMes) AnoMes From InicioSaldoCtb  Where InicioSaldoCtb.CodEmpresa = :PEmpresa"));
  q.ParamByName(QStringLiteral("PEmpresa")).setAsString(codEmpresa);
  q.Open();
  return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("ANOMES")).AsString().trimmed();
}

QString FMensagemAjusteLancamentos()
{
  return QStringLiteral("Data inicial de lançamento informado é igual ou inferior ao Mês/Ano de início de saldo\r"
                        "O sistema irá assumir o Mês/Ano posterior ao início do saldo.");
}

} // namespace filialfiscal
