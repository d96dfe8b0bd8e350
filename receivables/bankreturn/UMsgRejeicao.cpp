// The rejection reasons of the banks whose returns carry them as codes. The
// collection layouts of several banks share the interbank list of reasons
// (codes 01 to 64); each bank's table is that list in its own wording, or a
// list of its own, as its return manual prints it.
#include "receivables/bankreturn/UMsgRejeicao.h"
#include "receivables/bankreturn/UProcessaRetorno.h"
#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <initializer_list>

namespace {

using TTabelaRejeicao = QList<QPair<QString, QString>>;

// One table row as written in the source: two pointers to string literals, which live for the
// whole run, so nothing is owned here. The tables below fill the fields by position, code first
// and text second; swapping the two would still compile and would break every lookup.
struct TParRejeicao {
  const char* codigo;
  const char* texto;
};

// Adds the rows at the end in the order written, without looking for a code that is already there.
// `FMsgRejeicao` stops at the first match, so a second row for the same code would never be
// reached; `troca` is the way to reword a row.
void junta(TTabelaRejeicao& tabela, std::initializer_list<TParRejeicao> pares)
{
  // The codes are plain ASCII, so Latin-1 reads them correctly. The texts have accents and are
  // read as UTF-8, so the literals must be compiled in that encoding or the messages come out
  // garbled.
  for (const TParRejeicao& p : pares) tabela.append({QString::fromLatin1(p.codigo), QString::fromUtf8(p.texto)});
}

// Replaces the text of codes already in the table.
void troca(TTabelaRejeicao& tabela, std::initializer_list<TParRejeicao> pares)
{
  // Goes through the whole table for each pair and changes the text in place, so rows keep their
  // position. A code that is not in the table is passed over and no row is added, so the rows must
  // be there before this runs.
  for (const TParRejeicao& p : pares)
    for (auto& par : tabela)
      if (par.first == QLatin1String(p.codigo)) par.second = QString::fromUtf8(p.texto);
}

// The interbank list of collection rejection reasons, 01 to 64.
TTabelaRejeicao listaInterbancaria()
{
  // Each call returns a new list, so a caller can append, reword or strip accents without changing
  // what another bank gets. Bank 0001 uses it as it stands, while `tabela0104` and `tabela0033`
  // build on it; a wording changed here reaches all three, except codes 02 and 50 of bank 0104.
  TTabelaRejeicao t;
  // The codes run without a gap, and `tabela0104` continues at 65 on that basis. The leading zero
  // is part of the code because the lookup compares text: "1" does not find "01".
  junta(t, {
    {"01", "Código do Banco inválido"},
    {"02", "Código do registro detalhe inválido"},
    {"03", "Código do segmento inválido"},
    {"04", "Código de movimento não permitido para a carteira"},
    {"05", "Código de movimento inválido"},
    {"06", "Tipo/número de inscrição do cedente inválidos"},
    {"07", "Agência/conta/DV inválido"},
    {"08", "Nosso Número inválido"},
    {"09", "Nosso Número duplicado"},
    {"10", "Carteira inválida"},
    {"11", "Forma de cadastramento do título inválida"},
    {"12", "Tipo de documento inválido"},
    {"13", "Identificação da emissão do bloqueto inválida"},
    {"14", "Identificação da distribuição do bloqueto inválida"},
    {"15", "Características da cobrança incompatíveis"},
    {"16", "Data de vencimento inválida"},
    {"17", "Data de vencimento anterior à data de emissão"},
    {"18", "Vencimento fora do prazo de operação"},
    {"19", "Título a cargo de bancos correspondentes com vencimento inferior a XX dias"},
    {"20", "Valor do título inválido"},
    {"21", "Espécie do título inválida"},
    {"22", "Espécie do título não permitida para a carteira"},
    {"23", "Aceite inválido"},
    {"24", "Data da emissão inválida"},
    {"25", "Data da emissão posterior à data de entrada"},
    {"26", "Código de juros de mora inválido"},
    {"27", "Valor/taxa de juros de mora inválido"},
    {"28", "Código do desconto inválido"},
    {"29", "Valor do desconto maior ou igual ao valor do título"},
    {"30", "Desconto a conceder não confere"},
    {"31", "Concessão de desconto - já existe desconto anterior"},
    {"32", "Valor do IOF inválido"},
    {"33", "Valor do abatimento inválido"},
    {"34", "Valor do abatimento maior ou igual ao valor do título"},
    {"35", "Abatimento a conceder não confere"},
    {"36", "Concessão de abatimento - já existe abatimento anterior"},
    {"37", "Código para protesto inválido"},
    {"38", "Prazo para protesto inválido"},
    {"39", "Pedido de protesto não permitido para o título"},
    {"40", "Título com ordem de protesto emitida"},
    {"41", "Pedido de cancelamento/sustação para títulos sem instrução de protesto"},
    {"42", "Código para baixa/devolução inválido"},
    {"43", "Prazo para baixa/devolução inválido"},
    {"44", "Código da moeda inválido"},
    {"45", "Nome da sacado não informado"},
    {"46", "Tipo/número de inscrição do sacado inválidos"},
    {"47", "Endereço do sacado não informado"},
    {"48", "CEP inválido"},
    {"49", "CEP sem praça de cobrança (não localizado)"},
    {"50", "CEP referente a um banco correspondente"},
    {"51", "CEP incompatível com a unidade da federação"},
    {"52", "Unidade da federação inválida"},
    {"53", "Tipo/número de inscrição do sacador/avalista inválidos"},
    {"54", "Sacador/avalista não informado"},
    {"55", "Nosso número no banco correspondente não informado"},
    {"56", "Código do banco correspondente não informado"},
    {"57", "Código da multa inválido"},
    {"58", "Data da multa inválida"},
    {"59", "Valor/percentual da multa inválido"},
    {"60", "Movimento para título não cadastrado"},
    {"61", "Alteração da agência cobradora/DV inválida"},
    {"62", "Tipo de impressão inválido"},
    {"63", "Entrada para título já cadastrado"},
    {"64", "Número da linha inválido"},
  });
  return t;
}

// The same list without accents, only the first letter in capitals.
TTabelaRejeicao semAcentos(TTabelaRejeicao t)
{
  for (auto& par : t) {
    // Form D splits an accented letter into its base letter and a combining mark: "á" becomes "a"
    // plus U+0301, "ç" becomes "c" plus U+0327. Without this step the removal below would find
    // nothing in a composed letter, which is a single character outside its range.
    QString s = par.second.normalized(QString::NormalizationForm_D);
    s.remove(QRegularExpression(QStringLiteral("[\\x{0300}-\\x{036f}]")));
    // Everything after the first character is lowered, abbreviations included: "CEP inválido" ends
    // as "Cep invalido" and "Valor do IOF inválido" as "Valor do iof invalido". The codes in
    // `first` are not touched.
    par.second = s.left(1) + s.mid(1).toLower();
  }
  return t;
}

TTabelaRejeicao tabela0237()
{
  // Starts empty instead of from the interbank list, since some codes differ in meaning: 44 is
  // about the agency here and about the currency code there. A code without a row, such as 01 or
  // 06, gets the default text in `FMsgRejeicao`, not the interbank wording.
  TTabelaRejeicao t;
  // Code 48 stands last, out of numeric order, and has to stay last, because `tabela0756` copies
  // this table and drops the final row. New codes go above it; the lookup itself does not depend
  // on the order.
  junta(t, {
    {"02", "Código do registro detalhe inválido"},
    {"03", "Código da ocorrência inválida"},
    {"04", "Código de ocorrência não permitida para a carteira"},
    {"05", "Código de ocorrência não numérico"},
    {"07", "Agência/conta/dígito - Inválido"},
    {"08", "Nosso número inválido"},
    {"09", "Nosso número duplicado"},
    {"10", "Carteira inválida"},
    {"16", "Data de vencimento inválida"},
    {"18", "Vencimento fora do prazo de operação"},
    {"20", "Valor do título inválido"},
    {"21", "Espécie do título inválida"},
    {"22", "Espécie não permitida para a carteira"},
    {"24", "Data de emissão inválida"},
    {"38", "Prazo para protesto inválido"},
    {"44", "Agência cedente nao prevista"},
    {"50", "CEP irregular - Banco correspondente"},
    {"63", "Entrada para título já cadastrado"},
    {"68", "Débito não agendado - erro nos dados de remessa"},
    {"69", "Débito não agendado - sacado não consta no cadastro de autorizante"},
    {"70", "Débito não agendado - cedente não autorizado pelo sacado"},
    {"71", "Débito não agendado - cedente não participa do débito automático"},
    {"72", "Débito não agendado - código de moeda diferente de R$"},
    {"73", "Débito não agendado - data de vencimento inválida"},
    {"74", "Débito não agendado - conforme seu pedido, título não registrado"},
    {"75", "Débito não agendado - tipo de número de inscrição do debitado inválido"},
    {"48", "Cep inválido"},
  });
  return t;
}

// Joins three blocks: codes of two letters, the interbank list, and 65 to 99. No code is in two
// blocks, so their order does not affect which text is found.
TTabelaRejeicao tabela0104()
{
  TTabelaRejeicao t;
  // The letter codes run from AA to AM and from VA to ZZ, and the comparison is case sensitive.
  // `tabela0756` uses some of the same codes with other meanings: AA is about the discount here
  // and an invalid control there, so these rows cannot be shared.
  junta(t, {
    {"AA", "Cód Desconto Preenchido, Obrig Data e Valor/Perc"},
    {"AB", "Cód Desconto Obrigatório p/ Cód Mov = 7"},
    {"AC", "Forma de Cadastramento Inválida"},
    {"AD", "Data de Desconto deve estar em Ordem Crescente"},
    {"AE", "Data de Desconto é Posterior a Data de Vencimento"},
    {"AF", "Título não está com Situação 'Em Aberto'"},
    {"AG", "Título já está Vencido / Vencendo"},
    {"AH", "Não existe Desconto a ser Cancelado"},
    {"AI", "Data Solicitada p/ Prot/Dev é Anterior a Data Atual"},
    {"AJ", "Código do Sacado Inválido"},
    {"AK", "Número da Parcela Inválida ou Fora de Sequencia"},
    {"AL", "Estorno de Envio Não Permitido"},
    {"AM", "Nosso Numero Fora de Sequencia"},
    {"VA", "Arq.Ret.Inexis. p/ Redisp. Nesta Dt/Nro"},
    {"VB", "Registro Duplicado"},
    {"VC", "Cedente deve ser Padrão CNAB240"},
    {"VD", "Ident. Banco Sacado Inválida"},
    {"VE", "Num Docto Cobr Inválido"},
    {"VF", "Vlr/Perc a ser Concedido Inválido"},
    {"VG", "Data de Inscrição Inválida"},
    {"VH", "Data Movto Inválida"},
    {"VI", "Data Inicial Inválida"},
    {"VJ", "Data Final Inválida"},
    {"VK", "Banco de Sacados já Cadastrado"},
    {"VL", "Cedente não cadastrado"},
    {"VM", "Número de Lote Duplicado"},
    {"VN", "Forma de Emissão de Bloqueto Inválida"},
    {"VO", "Forma Entrega Bloqueto Inválida p/ Emissão via Banco"},
    {"VP", "Forma Entrega Bloqueto Inválida p/ Emissão via Cedente"},
    {"VQ", "Opção para Endosso Inválida"},
    {"VR", "Tipo de Juros ao Mês Inválido"},
    {"VS", "Percentual de Juros ao Mês Inválido"},
    {"VT", "Percentual / Valor de Desconto Inválido"},
    {"VU", "Prazo de Desconto Inválido"},
    {"VV", "Preencher Somente Percentual ou Valor"},
    {"VW", "Prazo de Multa Inválido"},
    {"VX", "Perc. Desconto tem que estar em Ordem Decrescente"},
    {"VY", "Valor Desconto tem que estar em Ordem Decrescente"},
    {"VZ", "Dias/Data Desconto tem que estar em Ordem Decrescente"},
    {"WA", "Vlr Contr p/ Aquisição de Bens Inválido"},
    {"WB", "Vlr Contr p/ Fundo de Reserva Inválido"},
    {"WC", "Vlr Rend. Aplicações Financ Inválido"},
    {"WD", "Valor Multa/Juros Monetários Inválido"},
    {"WE", "Valor Prêmios de Seguro Inválido"},
    {"WF", "Valor Custas Judiciais Inválido"},
    {"WG", "Valor Reembolso de Despesas Inválido"},
    {"WH", "Valor Outros Inválido"},
    {"WI", "Valor de Aquisição de Bens Inválido"},
    {"WJ", "Valor Devolvido ao Consorciado Inválido"},
    {"WK", "Vlr Desp. Registro de Contrato Inválido"},
    {"WL", "Valor de Rendimentos Pagos Inválido"},
    {"WM", "Data de Pagamento Inválida"},
    {"WN", "Valor Suplementar Inválido"},
    {"WO", "Nosso Número Pertence a Outro Cedente"},
    {"WP", "Tipo de Pagamento Inválido"},
    {"WQ", "Valor Mínimo de Pagamento Inválido"},
    {"WR", "Valor Máximo de Pagamento Inválido"},
    {"WS", "Título Não Aceita Pagamento Parcial"},
    {"WT", "Quantidade de Pagamentos Parciais Inválida"},
    {"WU", "Pagamento Parcial Excede o Saldo do Título"},
    {"WV", "Valor do Pagamento Parcial Inválido"},
    {"WW", "Modalidade de Cobrança Inválida"},
    {"WX", "Código do Beneficiário Inválido"},
    {"WY", "Beneficiário Bloqueado"},
    {"WZ", "Beneficiário Encerrado"},
    {"XA", "Cedente Não Autorizado a Emitir Bloqueto"},
    {"XB", "Número do Bloqueto Inválido"},
    {"XC", "Cedente Não Autorizado a Registrar Título Vencido"},
    {"XD", "Data Limite de Pagamento Inválida"},
    {"XE", "Data Limite de Pagamento Anterior ao Vencimento"},
    {"XF", "Código de Baixa Inválido"},
    {"XG", "Prazo de Baixa Incompatível com o Protesto"},
    {"XH", "Código de Protesto Incompatível com a Espécie"},
    {"XI", "Título em Cartório Não Permite Baixa"},
    {"XJ", "Título Já Baixado"},
    {"XK", "Título Já Liquidado"},
    {"XL", "Título Protestado Não Permite Alteração"},
    {"XM", "Alteração de Vencimento Não Permitida"},
    {"XN", "Alteração de Valor Não Permitida"},
    {"XO", "Alteração de Dados do Sacado Não Permitida"},
    {"XP", "Sustação de Protesto Não Permitida"},
    {"XQ", "Instrução Não Permitida para o Título"},
    {"XR", "Instrução Duplicada para o Título"},
    {"XS", "Instrução Incompatível com a Situação do Título"},
    {"XT", "Pedido de Protesto Já Solicitado"},
    {"XU", "Pedido de Baixa Já Solicitado"},
    {"XV", "Cancelamento de Instrução Não Permitido"},
    {"XW", "Endereço do Sacador/Avalista Inválido"},
    {"XX", "CEP do Sacador/Avalista Inválido"},
    {"XY", "Cidade do Sacador/Avalista Inválida"},
    {"XZ", "UF do Sacador/Avalista Inválida"},
    {"YA", "Nome do Sacado Inválido"},
    {"YB", "Endereço do Sacado Inválido"},
    {"YC", "Bairro do Sacado Inválido"},
    {"YD", "Cidade do Sacado Inválida"},
    {"YE", "UF do Sacado Inválida"},
    {"YF", "Sacado não Cadastrado (Banco de Sacados)"},
    {"YG", "Sacado Já Cadastrado (Banco de Sacados)"},
    {"YH", "Sacado Bloqueado (Banco de Sacados)"},
    {"YI", "E-mail do Sacado Inválido"},
    {"YJ", "Telefone do Sacado Inválido"},
    {"YK", "CPF/CNPJ do Sacado Inválido"},
    {"YL", "Sacado Não Aceita Cobrança Eletrônica"},
    {"YM", "Sacado DDA Não Permite Emissão de Bloqueto"},
    {"YN", "Sacado Optante do DDA"},
    {"YO", "Alegação do Sacado Inválida"},
    {"YP", "Alegação do Sacado Já Informada"},
    {"YQ", "Resposta à Alegação do Sacado Inválida"},
    {"YR", "Prazo de Resposta à Alegação Expirado"},
    {"YS", "Título Recusado pelo Sacado"},
    {"YT", "Título Aceito pelo Sacado"},
    {"YU", "Agregação Não Permitida para o Sacado"},
    {"YV", "Título Agregado a Outro Título"},
    {"YW", "Sacado com Restrição"},
    {"YX", "Sacador/Avalista Igual ao Sacado"},
    {"YY", "Sacador/Avalista Igual ao Cedente"},
    {"YZ", "Sacado Igual ao Cedente"},
    {"ZA", "Controle do Banco Inválido"},
    {"ZB", "Número de Remessa Inválido"},
    {"ZC", "Número de Remessa Duplicado"},
    {"ZD", "Número de Remessa Fora de Sequência"},
    {"ZE", "Arquivo Sem Registro Header"},
    {"ZF", "Arquivo Sem Registro Trailer"},
    {"ZG", "Lote Sem Registro Header"},
    {"ZH", "Lote Sem Registro Trailer"},
    {"ZI", "Versão do Layout do Arquivo Inválida"},
    {"ZJ", "Versão do Layout do Lote Inválida"},
    {"ZK", "Código de Transmissão Inválido"},
    {"ZL", "Cedente Não Autorizado a Transmitir Arquivo"},
    {"ZM", "Arquivo Já Processado"},
    {"ZN", "Arquivo Recebido Fora do Horário"},
    {"ZO", "Tamanho do Registro Inválido"},
    {"ZP", "Registro Detalhe Fora de Lote"},
    {"ZQ", "Quantidade de Títulos do Lote Excedida"},
    {"ZR", "Segmento Obrigatório Não Informado"},
    {"ZS", "Segmento Fora de Sequência"},
    {"ZT", "Segmento Duplicado"},
    {"ZU", "Tipo de Inscrição da Empresa Inválido"},
    {"ZV", "Número de Inscrição da Empresa Inválido"},
    {"ZW", "Código do Convênio no Banco Inválido"},
    {"ZX", "Agência do Convênio Inválida"},
    {"ZY", "Registro Rejeitado por Erro em Outro Segmento"},
    {"ZZ", "Lote Rejeitado"},
  });
  // Has to come before `troca`, which only rewrites existing rows; the other way round, 02 and 50
  // would keep the interbank wording.
  t.append(listaInterbancaria());
  troca(t, {
    {"02", "Código do Registro Inválido"},
    {"50", "CEP Referente a um Banco Correspondente"},
  });
  // Picks up right after the interbank list, so for this bank every number from 01 to 99 has a
  // text and 00 gets the default one. The numbers are this bank's own: 68 is an invalid collecting
  // agency here and a direct debit not scheduled in `tabela0237`.
  junta(t, {
    {"65", "Limite de Pagamento Parcial Excedido"},
    {"66", "Número do Documento do Sacado Inválido"},
    {"67", "Título Vencido Não Permite Alteração"},
    {"68", "Agência Cobradora Inválida"},
    {"69", "Agência/Conta da Empresa Não Cadastrada"},
    {"70", "Tipo de Emissão do Bloqueto Inválido"},
    {"71", "Número do Lote Inválido"},
    {"72", "Número Sequencial do Registro no Lote Inválido"},
    {"73", "Tipo de Registro Inválido"},
    {"74", "Tipo de Operação Inválido"},
    {"75", "Tipo de Serviço Inválido"},
    {"76", "Forma de Lançamento Inválida"},
    {"77", "Layout do Lote Inválido"},
    {"78", "Código do Convênio Inválido"},
    {"79", "Data de Juros de Mora Inválida"},
    {"80", "Data do Desconto Inválida"},
    {"81", "Mensagem do Bloqueto Inválida"},
    {"82", "Data de Geração do Arquivo Inválida"},
    {"83", "Hora de Geração do Arquivo Inválida"},
    {"84", "Número Sequencial do Arquivo Inválido"},
    {"85", "Layout do Arquivo Inválido"},
    {"86", "Densidade de Gravação Inválida"},
    {"87", "Nome da Empresa Não Informado"},
    {"88", "Nome do Banco Inválido"},
    {"89", "Código Remessa/Retorno Inválido"},
    {"90", "Número do Contrato Inválido"},
    {"91", "Valor do Pagamento Mínimo Inválido"},
    {"92", "Valor do Pagamento Máximo Inválido"},
    {"93", "Quantidade de Parcelas Inválida"},
    {"94", "Título Baixado Não Permite Alteração"},
    {"95", "Título em Cartório Não Permite Alteração"},
    {"96", "Qtde registros no lote divergente"},
    {"97", "Valor total do lote divergente"},
    {"98", "Qtde registros no arquivo divergente"},
    {"99", "Qtde lotes no arquivo divergente"},
  });
  return t;
}

TTabelaRejeicao tabela0756()
{
  // All the numeric codes of this bank come from the copy, so a row added or reworded in
  // `tabela0237` shows here too. Where the two banks differ, the difference has to be made in the
  // steps below.
  TTabelaRejeicao t = tabela0237();
  // Removes by position, not by code, so it must run before `junta` adds the letter codes; after
  // that call the row dropped would be YF and 48 would stay.
  t.removeLast();  // 48 is not in this bank's list
  troca(t, {{"07", "Agência/conta/Digito - |Inválido"}});
  // Only letter codes are added, so none can clash with the numeric rows copied above. BD, BE and
  // BF report an operation carried out with success, so finding a text for a code does not by
  // itself mean that the title was refused.
  junta(t, {
    {"AA", "Controle Inválido"},
    {"AB", "Tipo de Operação Inválido"},
    {"AC", "Tipo de Serviço Inválido"},
    {"AD", "Forma de Lançamento Inválida"},
    {"AE", "Tipo/Número de Inscrição Inválido"},
    {"AF", "Código de Convênio Inválido"},
    {"AG", "Agência/Conta Corrente/DV Inválido"},
    {"AH", "Nº Sequencial do Registro no Lote Inválido"},
    {"AI", "Código de Segmento de Detalhe Inválido"},
    {"AJ", "Tipo de Movimento Inválido"},
    {"AK", "Código da Câmara de Compensação do Banco Favorecido/Depositário Inválido"},
    {"AL", "Código do Banco Favorecido ou Depositário Inválido"},
    {"AM", "Agência Mantenedora da Conta Corrente do Favorecido Inválida"},
    {"AN", "Conta Corrente/DV do Favorecido Inválido"},
    {"AO", "Nome do Favorecido Não Informado"},
    {"AP", "Data Lançamento Inválida"},
    {"AQ", "Tipo/Quantidade da Moeda Inválido"},
    {"AR", "Valor do Lançamento Inválido"},
    {"AS", "Aviso ao Favorecido - Identificação Inválida"},
    {"AT", "Tipo/Número de Inscrição do Favorecido Inválido"},
    {"AU", "Logradouro do Favorecido Não Informado"},
    {"AV", "Nº do Local do Favorecido Não Informado"},
    {"AW", "Cidade do Favorecido Não Informada"},
    {"AX", "CEP/Complemento do Favorecido Inválido"},
    {"AY", "Sigla do Estado do Favorecido Inválida"},
    {"AZ", "Código/Nome do Banco Depositário Inválido"},
    {"BA", "Código/Nome da Agência Depositária Não Informado"},
    {"BB", "Seu Número Inválido"},
    {"BC", "Nosso Número Inválido"},
    {"BD", "Inclusão Efetuada com Sucesso"},
    {"BE", "Alteração Efetuada com Sucesso"},
    {"BF", "Exclusão Efetuada com Sucesso"},
    {"BG", "Agência/Conta Impedida Legalmente"},
    {"CA", "Código de Barras - Código do Banco Inválido"},
    {"CB", "Código de Barras - Código da Moeda Inválido"},
    {"CC", "Código de Barras - Dígito Verificador Geral Inválido"},
    {"CD", "Código de Barras - Valor do Título Inválido"},
    {"CE", "Código de Barras - Campo Livre Inválido"},
    {"CF", "Valor do Documento Inválido"},
    {"CG", "Valor do Abatimento Inválido"},
    {"CH", "Valor do Desconto Inválido"},
    {"CI", "Valor de Mora Inválido"},
    {"CJ", "Valor da Multa Inválido"},
    {"CK", "Valor do IR Inválido"},
    {"CL", "Valor do ISS Inválido"},
    {"CM", "Valor do IOF Inválido"},
    {"CN", "Valor de Outras Deduções Inválido"},
    {"CO", "Valor de Outros Acréscimos Inválido"},
    {"CP", "Valor do INSS Inválido"},
    {"HA", "Lote Não Aceito"},
    {"HB", "Inscrição da Empresa Inválida para o Contrato"},
    {"HC", "Convênio com a Empresa Inexistente/Inválido para o Contrato"},
    {"HD", "Agência/Conta Corrente da Empresa Inexistente/Inválido para o Contrato"},
    {"HE", "Tipo de Serviço Inválido para o Contrato"},
    {"HF", "Conta Corrente da Empresa com Saldo Insuficiente"},
    {"HG", "Lote de Serviço Fora de Sequência"},
    {"HH", "Lote de Serviço Inválido"},
    {"TA", "Lote Não Aceito - Totais do Lote com Diferença"},
    {"YA", "Título Não Encontrado"},
    {"YB", "Identificador Registro Opcional Inválido"},
    {"YC", "Código Padrão Inválido"},
    {"YD", "Código de Ocorrência Inválido"},
    {"YE", "Complemento de Ocorrência Inválido"},
    {"YF", "Alegação já Informada"},
  });
  return t;
}

TTabelaRejeicao tabela0033()
{
  // The accents are stripped before A4 is added, and the order matters: put through `semAcentos`,
  // "Sacado DDA" would become "Sacado dda". For code 08 this bank shows "Nosso numero invalido".
  TTabelaRejeicao t = semAcentos(listaInterbancaria());
  junta(t, {{"A4", "Sacado DDA"}});
  return t;
}

TTabelaRejeicao tabela0341()
{
  // This numbering is not the interbank one. Code 60 is an invalid rebate here, which the
  // interbank list has under 33, while its own 60 is a movement for a title not registered.
  // Appending that list to fill the gaps would give codes of this bank a wrong reason.
  TTabelaRejeicao t;
  // Numbers such as 01, 02, 06 and 16 have no row and get the default text. Codes 08 and 10 share
  // one text, so only the code in front tells them apart. The limits named in the texts, such as
  // 5% or 180 days, are wording only; nothing here checks them.
  junta(t, {
    {"03", "CEP sem atendimento de protesto no momento"},
    {"04", "Sigla do estado inválida"},
    {"05", "Prazo da operação menor que o prazo mínimo ou maior que o máximo"},
    {"07", "Valor do título maior que 1.000.000,00"},
    {"08", "Não informado ou deslocado"},
    {"09", "Agência encerrada"},
    {"10", "Não informado ou deslocado"},
    {"11", "CEP não numérico ou inválido"},
    {"12", "Nome do sacador/avalista não informado ou deslocado"},
    {"13", "CEP incompatível com a sigla do estado"},
    {"14", "Nosso número já registrado no cadastro do banco ou fora da faixa"},
    {"15", "Nosso número em duplicidade no mesmo movimento"},
    {"18", "Data de entrada inválida para operar com esta carteira"},
    {"19", "Ocorrência inválida"},
    {"21", "Carteira não aceita depositária correspondente ou agência cobradora inválida"},
    {"22", "Carteira não permitida (necessário cadastrar faixa livre)"},
    {"26", "Agência/Conta não liberada para operar com cobrança"},
    {"27", "CNPJ do cedente inapto"},
    {"29", "Categoria da conta inválida"},
    {"30", "Entrada bloqueada - carteira suspensa"},
    {"31", "Conta não tem permissão para protestar"},
    {"35", "IOF maior que 5%"},
    {"36", "Quantidade de moeda incompatível com o valor do título"},
    {"37", "CNPJ/CPF do sacado não numérico ou igual a zeros"},
    {"42", "Nosso número fora de faixa"},
    {"52", "Empresa não aceita banco correspondente"},
    {"53", "Empresa não aceita banco correspondente - cobrança mensagem"},
    {"54", "Banco correspondente - título com vencimento inferior a 15 dias"},
    {"55", "CEP não pertence à depositária informada"},
    {"56", "Vencimento superior a 180 dias da data de entrada"},
    {"57", "CEP só depositária Banco do Brasil com vencimento inferior a 8 dias"},
    {"60", "Valor do abatimento inválido"},
    {"61", "Juros de mora maior que o permitido"},
    {"62", "Valor do desconto maior que o valor do título"},
    {"63", "Valor da importância por dia de desconto não permitido"},
    {"64", "Data de emissão do título inválida"},
    {"65", "Taxa de financiamento inválida"},
    {"66", "Data de vencimento inválida ou fora do prazo de operação"},
    {"67", "Valor do título ou quantidade de moeda inválido"},
    {"68", "Carteira inválida ou não cadastrada no intercâmbio de dados"},
    {"69", "Carteira inválida para títulos com rateio de crédito"},
    {"70", "Cedente não cadastrado para fazer rateio de crédito"},
    {"78", "Duplicidade de agência/conta beneficiária do rateio de crédito"},
    {"80", "Quantidade de contas beneficiárias do rateio maior que a permitida"},
    {"81", "Conta para rateio de crédito inválida ou de outro banco"},
    {"82", "Desconto/abatimento não permitido para títulos com rateio de crédito"},
    {"83", "Valor do título menor que a soma dos valores do rateio"},
    {"84", "Agência/conta beneficiária do rateio é a centralizadora de crédito do cedente"},
    {"85", "Agência/conta do cedente é contratual - rateio de crédito não permitido"},
    {"86", "Código do tipo de valor inválido ou não previsto para rateio de crédito"},
    {"87", "Registro tipo 4 sem informação de agências/contas beneficiárias do rateio"},
    {"90", "Cobrança mensagem - número da linha da mensagem inválido ou linhas excedidas"},
    {"97", "Cobrança mensagem se mensagem(só de campos fixos), porém com registro do tipo 7 ou 8"},
    {"98", "Registro mensagem para título não cadastrado"},
    {"99", "Conta de cobrança com flash cadastrado e sem registro de mensagem"},
  });
  return t;
}

// Built on each call, only for the bank asked for.
TTabelaRejeicao tabelaDoBanco(const QString& codBanco)
{
  // The bank code must be the text of four digits: "001" or "341" matches no branch. A bank with a
  // new table needs a branch here as well, or its table is never used.
  if (codBanco == QLatin1String("0001")) return listaInterbancaria();
  if (codBanco == QLatin1String("0237")) return tabela0237();
  if (codBanco == QLatin1String("0104")) return tabela0104();
  if (codBanco == QLatin1String("0756")) return tabela0756();
  if (codBanco == QLatin1String("0033")) return tabela0033();
  if (codBanco == QLatin1String("0341")) return tabela0341();
  // A bank without a table is not an error: the search in `FMsgRejeicao` then has no rows to visit
  // and the default text stands.
  return {};
}

} // namespace

// Explains the first reason only, and the bank decides what the code means. With "0316", bank 0341
// gives "03 -- CEP sem atendimento de protesto no momento" and bank 0001 gives "03 -- Código do
// segmento inválido"; the "16" is ignored in both cases.
QString FMsgRejeicao(const QString& motivos, const QString& codBanco)
{
  // A text shorter than two characters is taken as it is and not padded: "3" stays "3" and finds
  // no row. An empty one leads to " -- " followed by the default text.
  const QString codigo = motivos.left(2);
  // Set before the search, so it covers a bank without a table, a code without a row and a reason
  // that is too short, with no separate test for each.
  QString texto = TProcessaRetornoBO::FMsgRejeicaoPadrao();
  // The whole table is built for each message and searched from the top; for bank 0033 that
  // includes stripping the accents from all 64 interbank texts. The temporary table lives until
  // the loop ends.
  for (const auto& par : tabelaDoBanco(codBanco))
    if (par.first == codigo) {
      // Copied out because `par` refers to a row of the temporary table, which is gone after the
      // loop.
      texto = par.second;
      break;
    }
  // The code goes in front even when no row was found, so the message still shows what the bank
  // sent: "77" for bank 0237 gives "77 -- " and the default text.
  return codigo + QStringLiteral(" -- ") + texto;
}
